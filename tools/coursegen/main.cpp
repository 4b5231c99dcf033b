// stunt_coursegen: expands the courses of content/courses into templates. The build runs it;
// see tools/README.md for the formats.
//
//   stunt_coursegen --courses DIR --out DIR [--expand DIR] [--stamp FILE]
//
// Every DIR/*.json is either one course (a "segments" list) or a set of generated career
// courses ({"generate": [{"name": ..., "seed": ..., "difficulty": ..., "career": N}, ...]}; an
// entry with "style": "megaramp" is drawn as a mega-ramp course and may carry "megaramp": N).
// Writes OUT/templates/Course_NAME.json, CourseBody_NAME.json (the part built when the course
// is first active) and CourseFinish_NAME.json (the finish line's looks, built then too) for each
// course and OUT/courses/index.json listing
// them; with --expand also the segment list of every course, generated ones included. A file
// is only rewritten when its text changes. Any bad course fails the run with its file and
// problem on stderr.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "CareerGenerator.h"
#include "Course.h"
#include "MegaRampGenerator.h"
#include "TemplateWriter.h"
#include "TrackLayout.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// The --courses and --out paths must be set, while empty `expand` and `stamp` paths mean that the
// segment lists and the stamp file are not wanted.
struct Options {
  fs::path courses, out, expand, stamp;
};

// Takes the arguments in pairs, an option and then its value. An option given twice keeps the last
// value. False after a message on stderr, which main turns into exit code 2.
bool Parse(int argc, char** argv, Options& o) {
  // Stops while a value still follows the option, so argv[i + 1] stays in range. A last option
  // without its value is not looked at here but caught by the parity test below.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--courses") {
      o.courses = argv[i + 1];
    } else if (a == "--out") {
      o.out = argv[i + 1];
    } else if (a == "--expand") {
      o.expand = argv[i + 1];
    } else if (a == "--stamp") {
      o.stamp = argv[i + 1];
    } else {
      std::fprintf(stderr, "stunt_coursegen: unknown option %s\n", a.c_str());
      return false;
    }
  }
  // The program name counts in argc, so complete pairs make it odd: two options with values give
  // 5. An even argc means that an option lacks its value.
  if (argc % 2 == 0 || o.courses.empty() || o.out.empty()) {
    std::fprintf(stderr,
                 "usage: stunt_coursegen --courses DIR --out DIR [--expand DIR] [--stamp FILE]\n");
    return false;
  }
  return true;
}

// Compares the whole old content with `text` and leaves an equal file alone, so its modification
// time stays as it was. Otherwise the text goes to a file beside it, which is then renamed over
// the old one, so a failed write does not leave a half-written target. True when the file holds
// the text, written now or before.
bool WriteIfChanged(const fs::path& file, const std::string& text) {
  std::error_code ec;
  // An error here is not reported at once: if the folder is still missing, opening the temporary
  // file below fails and gives the message.
  fs::create_directories(file.parent_path(), ec);
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::ostringstream old;
      old << in.rdbuf();
      if (old.str() == text) return true;
    }
  }
  const fs::path tmp = file.string() + ".tmp";
  {
    // The inner block closes the stream, and so flushes its buffer, before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::fprintf(stderr, "stunt_coursegen: cannot write %s\n", tmp.c_str());
      return false;
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) std::fprintf(stderr, "stunt_coursegen: cannot write %s\n", file.c_str());
  return !ec;
}

// Parses without exceptions: bad text gives a discarded value, which becomes a message and false.
// A file that cannot be opened ends the same way, as an empty stream is not valid JSON either.
bool ReadJson(const fs::path& file, json& doc) {
  std::ifstream in(file);
  doc = json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    std::fprintf(stderr, "%s: not valid JSON\n", file.c_str());
    return false;
  }
  return true;
}

/// Reads the courses of one file (one course or a generated set).
bool Collect(const fs::path& file, std::vector<coursegen::Course>& courses) {
  json doc;
  if (!ReadJson(file, doc)) return false;
  if (!doc.is_object()) {
    std::fprintf(stderr, "%s: is not a JSON object\n", file.c_str());
    return false;
  }
  auto gen = doc.find("generate");
  // Without a "generate" member the whole document is one course, and the file's stem is handed to
  // the parser along with it.
  if (gen == doc.end()) {
    coursegen::Course course;
    std::string error;
    if (!coursegen::Course::Parse(doc, file.stem().string(), course, error)) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
      return false;
    }
    course.source = file.string();
    courses.push_back(std::move(course));
    return true;
  }
  if (!gen->is_array() || doc.size() != 1) {
    std::fprintf(stderr, "%s: 'generate' must be the only member, a list\n", file.c_str());
    return false;
  }
  for (size_t i = 0; i < gen->size(); ++i) {
    const json& e = (*gen)[i];
    // The order matters: each type test runs only after contains(), because operator[] on a const
    // object needs the key to exist. The tests also cover the get() and value() calls below, which
    // throw on a wrong type. A seed of -1 or 1.5 is refused, since neither is stored as an
    // unsigned number.
    const bool ok = e.is_object() && e.contains("name") && e["name"].is_string() &&
                    e.contains("seed") && e["seed"].is_number_unsigned() &&
                    e.contains("difficulty") && e["difficulty"].is_number() &&
                    e["difficulty"].get<double>() >= 0 && e["difficulty"].get<double>() <= 1 &&
                    (!e.contains("career") || e["career"].is_number_unsigned()) &&
                    (!e.contains("megaramp") || e["megaramp"].is_number_unsigned()) &&
                    (!e.contains("style") || e["style"].is_string());
    if (!ok) {
      std::fprintf(stderr,
                   "%s: entry %zu needs a \"name\", a \"seed\" (0 or more), a \"difficulty\" "
                   "(0 to 1) and may have a \"style\" text and a \"career\" or \"megaramp\" "
                   "level number\n",
                   file.c_str(), i);
      return false;
    }
    const std::string style = e.value("style", "career");
    if (style != "career" && style != "megaramp") {
      std::fprintf(stderr, "%s: entry %zu: the style must be career or megaramp, not '%s'\n",
                   file.c_str(), i, style.c_str());
      return false;
    }
    // A level number of 0 counts the same as none, so an entry with "career": 3 and "megaramp": 0
    // passes.
    if (e.value("career", 0) > 0 && e.value("megaramp", 0) > 0) {
      std::fprintf(stderr, "%s: entry %zu is a level of one mode: career or megaramp, not both\n",
                   file.c_str(), i);
      return false;
    }
    if (!coursegen::Course::ValidName(e["name"].get<std::string>())) {
      std::fprintf(stderr, "%s: entry %zu: the name may hold only letters, digits, '_' and '-'\n",
                   file.c_str(), i);
      return false;
    }
    coursegen::Course course;
    std::string error;
    const std::string name = e["name"].get<std::string>();
    const uint32_t seed = e["seed"].get<uint32_t>();
    const double difficulty = e["difficulty"].get<double>();
    const bool drawn = style == "megaramp"
                           ? coursegen::MegaRampGenerator::Generate(
                                 name, seed, difficulty, e.value("megaramp", 0), course, error)
                           : coursegen::CareerGenerator::Generate(
                                 name, seed, difficulty, e.value("career", 0), course, error);
    // Style and mode are separate: the style picks the generator, which receives only its own kind
    // of level number. The other number is set here, so a course drawn in the career style can
    // still be a mega-ramp level.
    if (drawn && style == "career") course.megaramp = e.value("megaramp", 0);
    if (drawn && style == "megaramp") course.career = e.value("career", 0);
    if (!drawn) {
      std::fprintf(stderr, "%s: %s: %s\n", file.c_str(), name.c_str(), error.c_str());
      return false;
    }
    course.source = file.string();
    courses.push_back(std::move(course));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) return 2;
  std::vector<fs::path> files;
  std::error_code ec;
  // If the folder cannot be opened the iterator is already at its end, so the loop is skipped and
  // `ec` is tested after it.
  for (const auto& entry : fs::directory_iterator(o.courses, ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) {
    std::fprintf(stderr, "stunt_coursegen: cannot read %s\n", o.courses.c_str());
    return 1;
  }
  // Directory order is unspecified; sorting makes the order of courses and messages repeatable.
  std::sort(files.begin(), files.end());
  std::vector<coursegen::Course> courses;
  bool ok = true;
  // Collect stands before `&& ok` so that it runs for later files even after one has failed, and a
  // single run reports the problems of every file.
  for (const fs::path& f : files) ok = Collect(f, courses) && ok;
  if (!ok) return 1;

  std::vector<std::string> names;
  json index = json::array();
  for (const coursegen::Course& course : courses) {
    // Names become file names, so a second course of the same name would overwrite the templates
    // of the first. This ends the run at once.
    if (std::find(names.begin(), names.end(), course.name) != names.end()) {
      std::fprintf(stderr, "%s: two courses are named %s\n", course.source.c_str(),
                   course.name.c_str());
      return 1;
    }
    names.push_back(course.name);
    coursegen::TrackLayout layout;
    std::string error;
    if (!layout.Build(course, error)) {
      std::fprintf(stderr, "%s: %s: %s\n", course.source.c_str(), course.name.c_str(),
                   error.c_str());
      // The remaining courses are still laid out and written, so their problems show up in the
      // same run; the exit comes after the loop.
      ok = false;
      continue;
    }
    coursegen::TemplateWriter writer(course, layout);
    const coursegen::TemplateWriter::Templates tmpl = writer.Build();
    const fs::path dir = o.out / "templates";
    // The write comes before `&& ok` here and below, so an earlier failure does not skip it.
    ok = WriteIfChanged(dir / (coursegen::TemplateWriter::TemplateName(course.name) + ".json"),
                        tmpl.course.dump() + "\n") &&
         ok;
    ok = WriteIfChanged(dir / (coursegen::TemplateWriter::BodyName(course.name) + ".json"),
                        tmpl.body.dump() + "\n") &&
         ok;
    const fs::path finish = dir / (coursegen::TemplateWriter::FinishName(course.name) + ".json");
    // A course without finish looks has no such file, so one left from an earlier run is removed.
    // The error code is ignored, as the file is usually absent.
    if (tmpl.finish.is_null()) {
      std::error_code err;
      fs::remove(finish, err);
    } else {
      ok = WriteIfChanged(finish, tmpl.finish.dump() + "\n") && ok;
    }
    if (!o.expand.empty()) {
      ok = WriteIfChanged(o.expand / (course.name + ".json"), course.ToJson().dump(1) + "\n") && ok;
    }
    index.push_back(writer.IndexEntry());
  }
  // After any failure the old index stays and nothing is pruned.
  if (!ok) return 1;
  // Courses that are gone leave no template behind.
  auto prune = [&](const fs::path& dir, const std::string& prefix) {
    std::error_code err;
    for (const auto& entry : fs::directory_iterator(dir, err)) {
      // The underscore ends each prefix, so "Course_" does not match "CourseBody_x". What follows
      // the prefix must be the name of a course of this run, or the file is deleted.
      const std::string stem = entry.path().stem().string();
      if (entry.path().extension() != ".json" || stem.rfind(prefix, 0) != 0) continue;
      if (std::find(names.begin(), names.end(), stem.substr(prefix.size())) == names.end()) {
        fs::remove(entry.path(), err);
      }
    }
  };
  prune(o.out / "templates", "Course_");
  prune(o.out / "templates", "CourseBody_");
  prune(o.out / "templates", "CourseFinish_");
  // With an empty prefix every .json file in this folder that is not named after a course is
  // deleted, so the folder should hold nothing but expanded courses.
  if (!o.expand.empty()) prune(o.expand, "");
  // Career levels first, then mega-ramp levels, each in level order; the others by name.
  std::stable_sort(index.begin(), index.end(), [](const json& a, const json& b) {
    // Pairs compare by group first and then by level: career 3 gives (0, 3) and comes before
    // mega-ramp 1 with (1, 1). Courses with neither all get (2, 0), so their names decide, as they
    // do for two courses of the same level.
    auto rank = [](const json& e) {
      const int career = e.value("career", 0), megaramp = e.value("megaramp", 0);
      return career > 0     ? std::pair(0, career)
             : megaramp > 0 ? std::pair(1, megaramp)
                            : std::pair(2, 0);
    };
    const auto ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb;
    return a["name"].get<std::string>() < b["name"].get<std::string>();
  });
  // Put together by hand to keep one course per line. The last entry gets no comma, and with no
  // courses the list is empty but still valid JSON.
  std::string text = "{\"courses\": [\n";
  for (size_t i = 0; i < index.size(); ++i) {
    text += "  " + index[i].dump() + (i + 1 < index.size() ? ",\n" : "\n");
  }
  text += "]}\n";
  if (!WriteIfChanged(o.out / "courses" / "index.json", text)) return 1;
  // Reached only when everything before has succeeded. Unlike the other outputs it is rewritten on
  // each run, so its time moves forward even when no template changed.
  if (!o.stamp.empty()) {
    std::ofstream stamp(o.stamp, std::ios::trunc);
    stamp << courses.size() << " courses\n";
  }
  std::printf("stunt_coursegen: %zu courses\n", courses.size());
  return 0;
}
