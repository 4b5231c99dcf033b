// Scenario actions: the process, time, input, calls, settings and the outside world.
#include <cstdint>
#include <limits>

#include "ObjectPath.h"
#include "ScenarioRunner.h"
#include "ScenarioValues.h"
#include "game/GameManager.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/FieldWriter.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"

namespace app {
namespace {

using Line = ScenarioRunner::Line;

// Registers the scenario verbs that act on the game: starting it, letting frames pass, feeding
// input, and changing settings, clock, network and ads. Each handler gets its line as words, with
// the verb at index 0, and returns false with a reason when the line cannot be carried out.
// Handlers that reach into the world first pass the word-count check and then the running check.
// Several end by running a frame, so the following scenario line meets a game that has already
// seen the change.
bool Need(const Line& l, size_t words, const char* usage, std::string& error) {
  if (l.words.size() == words) return true;
  error = std::string("usage: ") + usage;
  return false;
}

// Guards the handlers that use the session's world or services. They test it after the word count,
// so a malformed line gets its usage text even when no game is running.
bool Running(ScenarioRunner& r, std::string& error) {
  if (r.session().running()) return true;
  error = "the game is not running (use launch)";
  return false;
}

// Sets the reason and returns false in one expression, so a handler can report and leave with a
// single return.
bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

}  // namespace

// The handlers hold the runner by reference and are stored through it, so the runner must stay at
// the same address for as long as they can be called.
void AddActions(ScenarioRunner& r) {
  r.Add("launch", [&r](const Line& l, std::string& error) {
    // More than two words can never equal the two asked for, so this call is certain to fail and
    // serves to fill in the usage text. The same trick appears in the other verbs with optional
    // words.
    if (l.words.size() > 2) return Need(l, 2, "launch [SCENE]", error);
    // With no scene word an empty name is passed on, leaving the choice of scene to the session.
    if (!r.session().Launch(l.words.size() == 2 ? l.words[1] : "")) {
      error = "could not launch";
      return false;
    }
    r.Frames(1);
    return true;
  });
  r.Add("restart", [&r](const Line& l, std::string& error) {
    if (!Need(l, 1, "restart", error)) return false;
    if (!r.session().Launch()) {
      error = "could not launch";
      return false;
    }
    r.Frames(1);
    return true;
  });
  // Has no running check, so a scenario can wipe before its first launch.
  r.Add("wipe", [&r](const Line& l, std::string& error) {
    if (!Need(l, 1, "wipe", error)) return false;
    r.session().Wipe();
    return true;
  });
  r.Add("load", [&r](const Line& l, std::string& error) {
    // The order of the two tests matters: the second is skipped when the first fails, so the usage
    // text is not overwritten.
    if (!Need(l, 2, "load SCENE", error) || !Running(r, error)) return false;
    if (!r.session().world().LoadScene(l.words[1])) {
      error = "no scene " + l.words[1] + " in the build table";
      return false;
    }
    r.Frames(1);
    return true;
  });
  r.Add("wait", [&r](const Line& l, std::string& error) {
    if (!Need(l, 2, "wait SECONDS", error) || !Running(r, error)) return false;
    // Time is counted in frames at 60 a second, so "wait 2" runs 120 frames. An unreadable or
    // out-of-range number gives an empty result, which must be tested before it is dereferenced.
    const auto frames = ParseSecondsAsFrames(l.words[1]);
    if (!frames) return Fail(error, "bad number of seconds (0 to a day)");
    r.Frames(*frames);
    return true;
  });
  r.Add("frames", [&r](const Line& l, std::string& error) {
    if (!Need(l, 2, "frames N", error) || !Running(r, error)) return false;
    // The bounds are applied while parsing, so the count handed to the runner is between 0 and
    // kMaxStepFrames.
    const auto n = ParseWhole(l.words[1], 0, kMaxStepFrames);
    if (!n) return Fail(error, "bad number of frames (a whole number up to a day's frames)");
    r.Frames(*n);
    return true;
  });
  r.Add("until-scene", [&r](const Line& l, std::string& error) {
    if (l.words.size() != 2 && l.words.size() != 3) {
      return Need(l, 3, "until-scene NAME [TIMEOUT]", error);
    }
    if (!Running(r, error)) return false;
    // The default timeout is 30 seconds, held as 1800 frames.
    int limit = 30 * 60;
    if (l.words.size() == 3) {
      const auto t = ParseSecondsAsFrames(l.words[2]);
      if (!t) return Fail(error, "bad timeout (0 to a day)");
      limit = *t;
    }
    const double timeout = limit / 60.0;
    int frames = 0;
    // The scene is compared before each frame, so a scene that is already active costs no frames,
    // and a timeout of 0 makes this a plain check. A timeout of 2 seconds allows at most 120
    // frames.
    while (r.session().world().activeScene().name() != l.words[1] && frames < limit) {
      r.Frames(1);
      ++frames;
    }
    // Running out of time is recorded as a failed check, not as an error of the line, which is why
    // the handler still returns true.
    r.Check(l, r.session().world().activeScene().name() == l.words[1],
            "scene " + r.session().world().activeScene().name() + " after " +
                std::to_string(timeout) + " s");
    return true;
  });
  r.Add("call", [&r](const Line& l, std::string& error) {
    if (l.words.size() < 3 || l.words.size() > 4) {
      return Need(l, 3, "call PATH COMPONENT.METHOD [ARG]", error);
    }
    if (!Running(r, error)) return false;
    platform::GameObject* go = FindObject(r.session().world(), l.words[1], error);
    if (!go) return false;
    // Splits at the first dot: "Car.Reset" has it at 3, giving component "Car" and method "Reset".
    // The object is looked up before this, so a bad path is reported ahead of a missing dot.
    size_t dot = l.words[2].find('.');
    if (dot == std::string::npos) return Fail(error, "expected COMPONENT.METHOD");
    platform::Component* c = FindComponent(*go, l.words[2].substr(0, dot), error);
    if (!c) return false;
    // With three words the argument keeps its default-constructed state; a fourth word is handed
    // over as text.
    platform::MethodArg arg;
    if (l.words.size() == 4) arg = l.words[3];
    if (!c->Call(l.words[2].substr(dot + 1), arg)) {
      error = "the call failed (see the log)";
      return false;
    }
    return true;
  });
  r.Add("click", [&r](const Line& l, std::string& error) {
    if (!Need(l, 2, "click PATH", error) || !Running(r, error)) return false;
    platform::GameObject* go = FindObject(r.session().world(), l.words[1], error);
    if (!go) return false;
    auto* rect = go->GetComponent<platform::RectTransform>();
    // The null test comes first because an object without a RectTransform has no centre to press.
    // Inactive objects are refused too, since a click goes to a screen position and not to the
    // object itself.
    if (!rect || !go->activeInHierarchy()) return Fail(error, l.words[1] + " is not on screen");
    // A press and a release at the element's centre, as a finger would: whatever is on top
    // there takes the click.
    const platform::Vector2 at = rect->screenRect().center();
    // The press and the release each get a frame. Reporting both before a single frame would leave
    // no frame that runs with the pointer down.
    platform::Input& input = r.session().world().input();
    input.ReportPointer(at, true);
    r.Frames(1);
    input.ReportPointer(at, false);
    r.Frames(1);
    return true;
  });
  r.Add("press", [&r](const Line& l, std::string& error) {
    if (!Need(l, 3, "press PATH down|up", error) || !Running(r, error)) return false;
    // Settled before the object is looked up, so that the comparison with "down" further on can
    // take anything else to mean "up".
    if (l.words[2] != "down" && l.words[2] != "up") return Fail(error, "press PATH down|up");
    platform::GameObject* go = FindObject(r.session().world(), l.words[1], error);
    if (!go) return false;
    auto* rect = go->GetComponent<platform::RectTransform>();
    if (!rect || !go->activeInHierarchy()) return Fail(error, l.words[1] + " is not on screen");
    // A finger put down on the element's centre and held there, or lifted from it.
    r.session().world().input().ReportPointer(rect->screenRect().center(), l.words[2] == "down");
    r.Frames(1);
    return true;
  });
  r.Add("key", [&r](const Line& l, std::string& error) {
    if (!Need(l, 3, "key NAME down|up|tap", error) || !Running(r, error)) return false;
    // Handled ahead of the key table because it goes through the application service and not
    // through the input system. It has no held state here, so "down" and "up" are refused.
    if (l.words[1] == "Back") {
      // The platform's back key is a press the front end reports for one frame.
      if (l.words[2] != "tap") return Fail(error, "the back key is only tapped");
      platform::Application& application = r.session().services().application;
      // The flag stays set for one frame and is then cleared by hand. Leaving it set would repeat
      // the press in the frames that follow.
      application.SetBackKeyPressed(true);
      r.Frames(1);
      application.SetBackKeyPressed(false);
      r.Frames(1);
      return true;
    }
    auto key = ParseKey(l.words[1]);
    if (!key) return Fail(error, "unknown key " + l.words[1]);
    platform::Input& input = r.session().world().input();
    if (l.words[2] == "down") {
      input.ReportKey(*key, true);
    } else if (l.words[2] == "up") {
      input.ReportKey(*key, false);
    } else if (l.words[2] == "tap") {
      // A tap takes two frames in all: one here with the key down and the shared one below after
      // it is up. A plain "down" or "up" takes only the shared frame, and a held key stays down
      // until a later line lifts it.
      input.ReportKey(*key, true);
      r.Frames(1);
      input.ReportKey(*key, false);
    } else {
      return Fail(error, "expected down, up or tap");
    }
    r.Frames(1);
    return true;
  });
  r.Add("axis", [&r](const Line& l, std::string& error) {
    if (!Need(l, 3, "axis NAME VALUE", error) || !Running(r, error)) return false;
    auto axis = ParseAxis(l.words[1]);
    auto value = ParseNumber(l.words[2]);
    // Both optionals are tested before the value is read. The ends of the range, -1 and 1, are
    // accepted.
    if (!axis || !value || *value < -1 || *value > 1) {
      return Fail(error, "unknown axis or bad value (-1 to 1)");
    }
    // Runs no frame of its own, so several axes can be set for the same frame; a later line such
    // as "frames" lets the game act on them.
    r.session().world().input().ReportAxis(*axis, static_cast<float>(*value));
    return true;
  });
  r.Add("set", [&r](const Line& l, std::string& error) {
    if (!Need(l, 3, "set GameManager.FIELD VALUE", error) || !Running(r, error)) return false;
    const std::string& target = l.words[1];
    // The prefix "GameManager." is 12 characters long, so the rest of the word from index 12 is
    // the field path. The prefix and the number must change together, as must "SaveData." and its
    // 9 below.
    if (target.starts_with("GameManager.")) {
      return platform::FieldPath::Set(GameManager::Instance(), target.substr(12), l.words[2],
                                      error);
    }
    if (target.starts_with("SaveData.")) {
      // The game can be running before a save record exists, so the instance is tested before it
      // is read.
      if (!SaveData::Instance) return Fail(error, "there is no live save record yet");
      nlohmann::ordered_json record = SaveData::Instance->ToJson();
      // The edit is made on a JSON copy. An empty result means the field could not be replaced,
      // and the handler leaves with the live record untouched.
      if (platform::FieldPath::Replace(record, target.substr(9),
                                       platform::FieldPath::ParseValue(l.words[2]), error)
              .empty()) {
        return false;
      }
      // The live record takes in the edited copy before progress is saved; saving first would come
      // too early for the new value.
      SaveData::Instance->ReadJson(record);
      VEX_SaveLoad::SaveProgress();
      return true;
    }
    error = "unknown record in " + target;
    return false;
  });
  r.Add("pref", [&r](const Line& l, std::string& error) {
    if (!Need(l, 4, "pref int|text KEY VALUE", error) || !Running(r, error)) return false;
    auto& prefs = r.session().services().preferences;
    if (l.words[1] == "int") {
      // Parsing within the 32-bit limits refuses an oversized number here instead of letting it be
      // narrowed on the way to SetInt.
      const auto v = ParseWhole(l.words[3], std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max());
      if (!v) return Fail(error, "bad integer (a whole 32-bit number)");
      prefs.SetInt(l.words[2], *v);
    } else if (l.words[1] == "text") {
      prefs.SetString(l.words[2], l.words[3]);
    } else {
      return Fail(error, "expected int or text");
    }
    return true;
  });
  r.Add("clock", [&r](const Line& l, std::string& error) {
    if (!Need(l, 3, "clock set ISO-LOCAL-TIME | clock advance DURATION", error) ||
        !Running(r, error)) {
      return false;
    }
    // The pointer is null when the session runs on the system clock, which a scenario cannot move.
    platform::FakeClock* clock = r.session().services().fakeClock;
    if (!clock) return Fail(error, "the clock is the system clock");
    if (l.words[1] == "set") {
      auto t = ParseLocalTime(l.words[2]);
      if (!t) return Fail(error, "expected YYYY-MM-DDTHH:MM:SS");
      clock->Set(*t);
    } else if (l.words[1] == "advance") {
      auto d = ParseDuration(l.words[2]);
      if (!d) return Fail(error, "expected a duration such as 90s, 2m, 1h, 1d");
      clock->Advance(*d);
    } else {
      return Fail(error, "expected set or advance");
    }
    return true;
  });
  r.Add("zone", [&r](const Line& l, std::string& error) {
    if (!Need(l, 2, "zone OFFSET", error) || !Running(r, error)) return false;
    auto offset = ParseOffset(l.words[1]);
    platform::FakeClock* clock = r.session().services().fakeClock;
    // One message covers both causes: an offset that does not parse, and a session without the
    // scenario clock.
    if (!offset || !clock) return Fail(error, "expected +HH:MM on the scenario clock");
    clock->SetZoneOffset(*offset);
    return true;
  });
  // Sets a condition on the session and not on the world, so it needs no running game and can come
  // before a launch. The memory and region verbs work the same way.
  r.Add("net", [&r](const Line& l, std::string& error) {
    if (!Need(l, 2, "net on|off", error)) return false;
    auto on = ParseBool(l.words[1]);
    if (!on) return Fail(error, "expected on or off");
    r.session().SetReachability(*on ? platform::InternetReachability::ViaLocalAreaNetwork
                                    : platform::InternetReachability::NotReachable);
    return true;
  });
  r.Add("autopilot", [&r](const Line& l, std::string& error) {
    if (!Need(l, 2, "autopilot on|off", error) || !Running(r, error)) return false;
    auto on = ParseBool(l.words[1]);
    if (!on) return Fail(error, "expected on or off");
    // "off" leaves here, so only "on" reaches the engage call, whose own result and reason become
    // those of the line.
    if (!*on) {
      r.autopilot().Disengage();
      return true;
    }
    return r.autopilot().Engage(r.session().world(), error);
  });
  r.Add("ads", [&r](const Line& l, std::string& error) {
    if (l.words.size() < 2) return Need(l, 2, "ads COMMAND ...", error);
    if (!Running(r, error)) return false;
    std::string command;
    // Joins the words after the verb with single spaces, none in front of the first: the words
    // "ads", "a", "b" become the command "a b".
    for (size_t i = 1; i < l.words.size(); ++i) command += (i > 1 ? " " : "") + l.words[i];
    platform::SimulatedAdNetwork& network =
        r.session().world().System<platform::AdSdks>().simulated();
    const std::string& verb = l.words[1];
    // These three act on the ad being shown, so without one they are refused with a clear reason
    // before the network sees them. Other commands go straight through.
    if ((verb == "complete" || verb == "close" || verb == "click") && !network.showing()) {
      return Fail(error, "there is no ad on screen to " + verb);
    }
    if (!network.Command(command)) {
      return Fail(error, "the simulated ad network does not know \"" + command + "\"");
    }
    return true;
  });
  r.Add("memory", [&r](const Line& l, std::string& error) {
    if (!Need(l, 2, "memory MB", error)) return false;
    // Zero is allowed; negative numbers and those beyond 32 bits are refused.
    const auto mb = ParseWhole(l.words[1], 0, std::numeric_limits<int32_t>::max());
    if (!mb) return Fail(error, "bad number of MB");
    r.session().SetSystemMemoryMB(*mb);
    return true;
  });
  r.Add("region", [&r](const Line& l, std::string& error) {
    if (!Need(l, 2, "region eea|outside", error)) return false;
    // Both words are checked by name, because the comparison below would otherwise take a misspelt
    // "eea" to mean outside.
    if (l.words[1] != "eea" && l.words[1] != "outside")
      return Fail(error, "expected eea or outside");
    r.session().SetInEea(l.words[1] == "eea");
    return true;
  });
  r.Add("app", [&r](const Line& l, std::string& error) {
    const char* usage = "app background|foreground|focus on|off";
    if (l.words.size() < 2 || l.words.size() > 3) return Need(l, 2, usage, error);
    if (!Running(r, error)) return false;
    platform::World& world = r.session().world();
    const std::string& verb = l.words[1];
    if (verb == "focus") {
      // A missing third word yields an empty optional just as an unreadable one does, so one test
      // covers both.
      const auto on = l.words.size() == 3 ? ParseBool(l.words[2]) : std::nullopt;
      if (!on) return Fail(error, std::string("usage: ") + usage);
      world.SetApplicationFocus(*on);
    } else if (l.words.size() != 2) {
      return Fail(error, std::string("usage: ") + usage);
    } else if (verb == "background") {
      // As a phone reports it: the focus goes, then the game is paused.
      world.SetApplicationFocus(false);
      world.SetApplicationPaused(true);
    } else if (verb == "foreground") {
      // The reverse of going to the background: the pause is lifted first, then the focus returns.
      world.SetApplicationPaused(false);
      world.SetApplicationFocus(true);
    } else {
      return Fail(error, std::string("usage: ") + usage);
    }
    r.Frames(1);
    return true;
  });
}

}  // namespace app
