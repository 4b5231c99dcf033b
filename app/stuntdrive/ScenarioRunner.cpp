// ScenarioRunner: reading the file, dispatching commands, counting checks.
#include "ScenarioRunner.h"

#include <cstdio>
#include <fstream>

namespace app {

// Splits each line of a scenario file into words and hands it to the handler stored under its
// first word. The constructor fills that table through AddActions and AddChecks, so the commands
// exist before any file is read. Outcomes reported to Check are counted and printed, or only
// folded into probeHeld_ while a Probe runs. A failed check lets the file go on, but a line that
// cannot be split or run ends it.
ScenarioRunner::ScenarioRunner(GameSession& session) : session_(session) {
  AddActions(*this);
  AddChecks(*this);
}

bool ScenarioRunner::Split(const std::string& text, std::vector<std::string>& words,
                           std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // A # opens a comment only before the first word; later in a line it is an ordinary character.
    if (i >= text.size() || (words.empty() && text[i] == '#')) break;  // a comment line
    std::string word;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char c = text[i++];
        // A backslash takes the next character as it is, so \" puts a quote into the word instead
        // of ending it.
        if (c == '\\' && i < text.size()) {
          word += text[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') word += text[i++];
    }
    // Also reached for "", which gives an empty word and so keeps its place among the arguments.
    words.push_back(std::move(word));
  }
  return true;
}

void ScenarioRunner::Check(const Line& line, bool ok, const std::string& saw) {
  if (probing_) {
    // One failed check keeps the probe false, whatever later checks report.
    probeHeld_ = probeHeld_ && ok;
    return;
  }
  if (ok) {
    ++passed_;
    std::printf("ok   %s:%d  %s\n", line.file.c_str(), line.number, line.text.c_str());
  } else {
    ++failed_;
    std::printf("FAIL %s:%d  %s  (saw %s)\n", line.file.c_str(), line.number, line.text.c_str(),
                saw.c_str());
  }
}

bool ScenarioRunner::Probe(const Line& line) {
  probing_ = true;
  probeHeld_ = true;
  std::string error;
  const bool ran = Run(line, error);
  probing_ = false;
  return ran && probeHeld_;
}

bool ScenarioRunner::Run(const Line& line, std::string& error) {
  // The caller must pass at least one word; the file loop skips blank and comment lines for this
  // reason.
  auto it = commands_.find(line.words[0]);
  if (it == commands_.end()) {
    error = "unknown command " + line.words[0];
    return false;
  }
  return it->second(line, error);
}

void ScenarioRunner::Frames(int frames) {
  for (int i = 0; i < frames && session_.running(); ++i) session_.Tick();
}

int ScenarioRunner::Run(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    std::printf("FAIL cannot read scenario %s\n", file.c_str());
    return 2;
  }
  std::string text;
  int number = 0;
  bool broken = false;
  while (std::getline(in, text)) {
    ++number;
    Line line{file, number, text, {}};
    std::string error;
    if (!Split(text, line.words, error)) {
      std::printf("FAIL %s:%d  %s  (%s)\n", file.c_str(), number, text.c_str(), error.c_str());
      broken = true;
      break;
    }
    if (line.words.empty()) continue;
    if (!commands_.contains(line.words[0])) {
      std::printf("FAIL %s:%d  %s  (unknown command %s)\n", file.c_str(), number, text.c_str(),
                  line.words[0].c_str());
      broken = true;
      break;
    }
    if (!Run(line, error)) {
      std::printf("FAIL %s:%d  %s  (cannot run: %s)\n", file.c_str(), number, text.c_str(),
                  error.c_str());
      broken = true;
      break;
    }
  }
  // A line that stopped the file counts as one more failure, so two failed checks and a broken
  // line print "2 failed" plus one: 3.
  std::printf("%d passed, %d failed\n", passed_, failed_ + (broken ? 1 : 0));
  return failed_ == 0 && !broken ? 0 : 1;
}

}  // namespace app
