// Scenario checks: each prints ok or FAIL with what it saw.
#include <fstream>
#include <sstream>

#include "ObjectPath.h"
#include "ScenarioRunner.h"
#include "ScenarioValues.h"
#include "game/GameManager.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/FieldWriter.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

using Line = ScenarioRunner::Line;
using Json = nlohmann::ordered_json;

// Registers the scenario verbs that compare the game's state with an expected value. The "expect"
// handler branches on the kind word, reads the value from the world, services, log, audio recorder
// or save file, and records the outcome with what it saw. A check that does not hold still returns
// true; false means the line itself could not be evaluated. The "until" verb rewrites its line
// into an "expect" line and runs frames until that holds or time is up.
bool Usage(const char* usage, std::string& error) {
  error = std::string("usage: ") + usage;
  return false;
}

// Turns an event's value into JSON so it can go through the same matching and display as fields
// and preferences. What is neither int nor float is taken as text; std::get throws if the variant
// holds something else.
Json ValueOf(const platform::AnalyticsEvent::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

}  // namespace

void AddChecks(ScenarioRunner& r) {
  r.Add("expect", [&r](const Line& l, std::string& error) {
    if (l.words.size() < 2) return Usage("expect KIND ...", error);
    const std::string& kind = l.words[1];
    const auto& w = l.words;
    // The log kinds come before the running check, so a scenario can examine the log when no game
    // is running.
    if (kind == "log" || kind == "no-log") {
      if (w.size() != 3) return Usage("expect log|no-log \"TEXT\"", error);
      bool seen = r.log().Contains(w[2]);
      r.Check(l, kind == "log" ? seen : !seen, seen ? "the line" : "no such line");
      return true;
    }
    if (!r.session().running()) {
      error = "the game is not running (use launch)";
      return false;
    }
    platform::World& world = r.session().world();
    platform::Services& services = r.session().services();
    if (kind == "scene") {
      if (w.size() != 3) return Usage("expect scene NAME", error);
      r.Check(l, world.activeScene().name() == w[2], world.activeScene().name());
      return true;
    }
    if (kind == "active") {
      if (w.size() != 4) return Usage("expect active PATH true|false", error);
      auto want = ParseBool(w[3]);
      if (!want) return Usage("expect active PATH true|false", error);
      // A separate string keeps a failed lookup from becoming an error of the line. The reason is
      // shown as what the check saw, so "expect active PATH false" passes for an object that is
      // not found.
      std::string why;
      platform::GameObject* go = FindObject(world, w[2], why);
      bool active = go && go->activeInHierarchy();
      // An inactive object is not found by tag or type; a missing one is "not active".
      r.Check(l, active == *want, go ? (active ? "active" : "inactive") : why);
      return true;
    }
    if (kind == "field") {
      if (w.size() != 5) return Usage("expect field PATH COMPONENT.FIELD VALUE", error);
      // Here, unlike the "active" kind, a missing object is an error of the line and no check is
      // recorded, since there is no value to compare.
      platform::GameObject* go = FindObject(world, w[2], error);
      if (!go) return false;
      size_t dot = w[3].find('.');
      if (dot == std::string::npos) return Usage("expect field PATH COMPONENT.FIELD VALUE", error);
      platform::Component* c = FindComponent(*go, w[3].substr(0, dot), error);
      if (!c) return false;
      Json value = platform::FieldPath::Get(*c, w[3].substr(dot + 1));
      r.Check(l, Matches(value, w[4]), Show(value));
      return true;
    }
    if (kind == "game") {
      if (w.size() != 4 || !w[2].starts_with("GameManager.")) {
        return Usage("expect game GameManager.FIELD VALUE", error);
      }
      // Index 12 is the first character after the prefix "GameManager." tested above.
      Json value = platform::FieldPath::Get(GameManager::Instance(), w[2].substr(12));
      r.Check(l, Matches(value, w[3]), Show(value));
      return true;
    }
    if (kind == "pref") {
      if (w.size() != 5 || (w[2] != "int" && w[2] != "text")) {
        return Usage("expect pref int|text KEY VALUE", error);
      }
      auto& prefs = services.preferences;
      // Asked first because the getters below fall back to 0 or empty text. Without this,
      // expecting 0 would pass for a key that was never stored.
      if (!prefs.HasKey(w[3])) {
        r.Check(l, false, "no key " + w[3]);
      } else if (w[2] == "int") {
        Json value = prefs.GetInt(w[3], 0);
        // The zero tolerance makes whole numbers match exactly.
        r.Check(l, Matches(value, w[4], 0), Show(value));
      } else {
        Json value = prefs.GetString(w[3], "");
        r.Check(l, Matches(value, w[4]), Show(value));
      }
      return true;
    }
    if (kind == "analytics") {
      if (w.size() != 3 && w.size() != 5)
        return Usage("expect analytics EVENT [PARAM VALUE]", error);
      // Looks through the recorded events until one fits. With only a name given, the first event
      // of that name is enough; otherwise its parameter and value must match as well. If none
      // fits, the text shown is that of the last event with the name, so after values 1 and 2 a
      // search for 3 reports the 2.
      bool found = false;
      std::string saw = "no event " + w[2];
      for (const auto& e : services.analytics.Events()) {
        if (e.name != w[2]) continue;
        saw = e.parameter + " " + Show(ValueOf(e.value));
        if (w.size() == 3 || (e.parameter == w[3] && Matches(ValueOf(e.value), w[4]))) {
          found = true;
          break;
        }
      }
      r.Check(l, found, saw);
      return true;
    }
    if (kind == "text" || kind == "fill" || kind == "interactable") {
      if (w.size() < 4 || w.size() > 5) {
        return Usage(
            "expect text PATH \"TEXT\" | fill PATH VALUE [TOL] | interactable PATH true|false",
            error);
      }
      platform::GameObject* go = FindObject(world, w[2], error);
      if (!go) return false;
      if (kind == "text") {
        auto* text = go->GetComponent<platform::Text>();
        if (!text) return Usage("expect text needs an object with a Text", error);
        r.Check(l, text->text() == w[3], "\"" + text->text() + "\"");
      } else if (kind == "fill") {
        auto* image = go->GetComponent<platform::Image>();
        if (!image) return Usage("expect fill needs an object with an Image", error);
        // The default allows for float rounding: an expected 0.5 differs from an amount of 0.50005
        // by 0.00005, inside the tolerance. A fifth word replaces it.
        double tol = 1e-4;
        if (w.size() == 5) {
          auto t = ParseNumber(w[4]);
          if (!t) return Usage("expect fill PATH VALUE [TOL]", error);
          tol = *t;
        }
        Json value = image->fillAmount();
        r.Check(l, Matches(value, w[3], tol), Show(value));
      } else {
        auto* selectable = go->GetComponent<platform::Selectable>();
        auto want = ParseBool(w[3]);
        if (!selectable || !want) return Usage("expect interactable PATH true|false", error);
        bool on = selectable->IsInteractable();
        r.Check(l, on == *want, on ? "interactable" : "not interactable");
      }
      return true;
    }
    if (kind == "played") {
      if (w.size() != 3) return Usage("expect played CLIP", error);
      platform::AudioRecorder* audio = r.session().audio();
      if (!audio) return Usage("expect played needs the scenario's audio recorder", error);
      const int plays = audio->Plays(w[2]);
      r.Check(l, plays > 0, std::to_string(plays) + " plays");
      return true;
    }
    if (kind == "heard") {
      // A wrong word count gives an empty optional, so it ends in the same usage message as a word
      // that is not a boolean. The "pitch" kind folds its count test in the same way.
      auto want = w.size() == 4 ? ParseBool(w[3]) : std::nullopt;
      if (!want) return Usage("expect heard SOURCE true|false", error);
      platform::AudioRecorder* audio = r.session().audio();
      if (!audio) return Usage("expect heard needs the scenario's audio recorder", error);
      const bool heard = audio->Audible(w[2]);
      r.Check(l, heard == *want,
              heard ? "heard" : "silent (volume " + std::to_string(audio->VolumeOf(w[2])) + ")");
      return true;
    }
    if (kind == "pitch") {
      auto limit = w.size() == 5 ? ParseNumber(w[4]) : std::nullopt;
      if (!limit || (w[3] != "above" && w[3] != "below")) {
        return Usage("expect pitch SOURCE above|below VALUE", error);
      }
      platform::AudioRecorder* audio = r.session().audio();
      if (!audio) return Usage("expect pitch needs the scenario's audio recorder", error);
      const double pitch = audio->PitchOf(w[2]);
      // Both comparisons are strict, so a pitch exactly at the limit fails "above" and "below"
      // alike.
      r.Check(l, w[3] == "above" ? pitch > *limit : pitch < *limit,
              "pitch " + std::to_string(pitch));
      return true;
    }
    if (kind == "save") {
      if (w.size() != 4) return Usage("expect save JSON-POINTER VALUE", error);
      // Reads the file from disk on each check, so it sees what was really written and not the
      // live record. Parsing runs with exceptions off: a missing or broken file gives a discarded
      // value.
      std::ifstream in(VEX_SaveLoad::GetSavePath());
      Json file = Json::parse(in, nullptr, false);
      // Starts out discarded and stays so unless the pointer finds a member. Both a malformed
      // pointer and an absent member throw a JSON exception, caught below, so neither ends the
      // scenario.
      Json value(Json::value_t::discarded);
      if (!file.is_discarded()) {
        try {
          value = file.at(Json::json_pointer(w[2]));
        } catch (const Json::exception&) {
          value = Json(Json::value_t::discarded);  // no such member
        }
      }
      r.Check(l, Matches(value, w[3]), file.is_discarded() ? "no readable save file" : Show(value));
      return true;
    }
    if (kind == "ad") {
      if (w.size() != 3) return Usage("expect ad none|FORMAT", error);
      auto& network = world.System<platform::AdSdks>().simulated();
      // "none" stands unless an ad is showing, so "expect ad none" checks for a clear screen. A
      // consent form is named as such, whatever its format field says.
      std::string saw = "none";
      if (network.showing()) {
        const platform::ScreenAd ad = network.screenAd();
        saw = ad.consentForm ? "consent-form" : std::string(platform::AdFormatName(ad.format));
      }
      r.Check(l, saw == w[2], saw);
      return true;
    }
    if (kind == "ad-loads") {
      if (w.size() != 4) return Usage("expect ad-loads AD-UNIT COUNT", error);
      const int loads = world.System<platform::AdSdks>().simulated().Stats(w[2]).loads;
      // Counts are compared as text, so the expected number must be written plainly: "2" matches
      // two loads, "02" does not.
      r.Check(l, std::to_string(loads) == w[3], std::to_string(loads));
      return true;
    }
    if (kind == "banners") {
      if (w.size() != 4) return Usage("expect banners max|admob COUNT", error);
      int count = 0;
      for (const platform::ShownBanner& b :
           world.System<platform::AdSdks>().simulated().banners()) {
        if (b.network == w[2]) ++count;
      }
      r.Check(l, std::to_string(count) == w[3], std::to_string(count));
      return true;
    }
    if (kind == "timescale") {
      if (w.size() != 3) return Usage("expect timescale VALUE", error);
      Json value = world.time().timeScale();
      r.Check(l, Matches(value, w[2], 1e-9), Show(value));
      return true;
    }
    error = "unknown check kind " + kind;
    return false;
  });
  // Runs frames until a check holds, then records it once: a flow waits on what happens in the
  // game rather than on the time it happened at.
  r.Add("until", [&r](const Line& l, std::string& error) {
    if (l.words.size() < 3) return Usage("until TIMEOUT KIND ...", error);
    if (!r.session().running()) {
      error = "the game is not running (use launch)";
      return false;
    }
    const auto limit = ParseSecondsAsFrames(l.words[1]);
    if (!limit) {
      error = "bad timeout (0 to a day)";
      return false;
    }
    // Works on a copy: dropping the verb and overwriting the timeout turns "until 5 scene Menu"
    // into "expect scene Menu".
    Line check = l;
    check.words.erase(check.words.begin());
    check.words[0] = "expect";
    // The probe comes before each frame, so a check that already holds costs none. A timeout of 2
    // seconds allows up to 120 frames, and the loop also ends if the game stops running.
    for (int frames = 0; frames < *limit && r.session().running() && !r.Probe(check); ++frames) {
      r.Frames(1);
    }
    // The one recorded evaluation, made however the loop ended. After a timeout it sees the state
    // following the last frame and reports the failure in the usual form.
    return r.Run(check, error);
  });
}

}  // namespace app
