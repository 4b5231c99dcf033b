// RaceStartCountDown: the countdown routine and the scheduled clean-ups.
#include "race/RaceStartCountDown.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

// Runs the start sequence as one routine, CountDown, which both StartCountDown overloads launch
// with a different completion callback. Each number goes through Step, and the waits between steps
// sit in the routine itself. At the end it shows "GO!", schedules the clean-ups by their
// registered names and calls the callback. The Show and ShowOwner helpers skip unset references,
// so a scene may leave out lamps, images or cameras.
STUNT_REGISTER_COMPONENT(RaceStartCountDown, "RaceStartCountDown")

namespace {

void Show(platform::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

template <class T>
void ShowOwner(const platform::Ref<T>& component, bool on) {
  if (T* c = component.Get()) c->gameObject().SetActive(on);
}

}  // namespace

void RaceStartCountDown::Describe(platform::TypeBuilder<RaceStartCountDown>& t) {
  // StartCountDown is overloaded, so the cast picks the version without parameters for the method
  // table.
  t.Method("StartCountDown",
           static_cast<void (RaceStartCountDown::*)()>(&RaceStartCountDown::StartCountDown))
      .Method("DisableLights", &RaceStartCountDown::DisableLights)
      .Method("DisableCountdownImages", &RaceStartCountDown::DisableCountdownImages)
      .Method("DisableAllCountdownCameras", &RaceStartCountDown::DisableAllCountdownCameras);
}

void RaceStartCountDown::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("redLight", redLight);
  v("yellowLight", yellowLight);
  v("greenLight", greenLight);
  v("countDownText", countDownText);
  v("threeImage", threeImage);
  v("twoImage", twoImage);
  v("oneImage", oneImage);
  v("goImage", goImage);
  v("threeSfx", threeSfx);
  v("twoSfx", twoSfx);
  v("oneSfx", oneSfx);
  v("goSfx", goSfx);
  v("cam1", cam1);
  v("cam2", cam2);
  v("cam3", cam3);
  v("thisAudioSource", thisAudioSource);
  v("OnComplete", OnComplete);
}

void RaceStartCountDown::OnStart() {
  // This replaces whatever Reflect loaded into `thisAudioSource` with the source found on this
  // object.
  thisAudioSource = GetComponent<platform::AudioSource>();
  if (platform::Text* text = countDownText.Get()) text->SetText("");
  StartRoutine(StartUp());
}

platform::Routine RaceStartCountDown::StartUp() {
  co_await platform::Seconds(0.01);
}

void RaceStartCountDown::StartCountDown() {
  // The listeners are wrapped in a callback, so they run at "GO!" and not when the countdown is
  // started.
  StartRoutine(CountDown([this] { RunSceneListeners(); }));
}

void RaceStartCountDown::StartCountDown(std::function<void()> onComplete) {
  StartRoutine(CountDown(std::move(onComplete)));
}

platform::Routine RaceStartCountDown::CountDown(std::function<void()> onComplete) {
  // All three cameras go off first, so that of these only `cam1` is on during the countdown.
  DisableAllCountdownCameras();
  ShowOwner(cam1, true);
  Show(redLight.Get(), true);
  Show(yellowLight.Get(), true);
  Show(greenLight.Get(), true);
  DisableCountdownImages();

  // The steps begin at 0, 3.5 and 7 s, each followed by a hold of 3 s and a gap of 0.5 s. Nothing
  // is switched between hold and gap, so the number stays up for both.
  Step(redLight, "3", threeImage, threeSfx);
  co_await platform::Seconds(kStepHold);
  co_await platform::Seconds(kStepGap);
  Step(yellowLight, "2", twoImage, twoSfx);
  co_await platform::Seconds(kStepHold);
  co_await platform::Seconds(kStepGap);
  Step(greenLight, "1", oneImage, oneSfx);
  co_await platform::Seconds(kStepHold);
  co_await platform::Seconds(kStepGap);

  if (platform::Text* text = countDownText.Get()) text->SetText("GO!");
  // Clears the "1" before the "GO!" image appears; DisableCountdownImages hides `goImage` too, so
  // it has to come first.
  DisableCountdownImages();
  ShowOwner(goImage, true);
  if (platform::AudioSource* source = thisAudioSource.Get()) source->PlayOneShot(goSfx.Get());
  // Both clean-ups are scheduled by the names given in Describe, so a renamed method must be
  // changed in both places. Counted from the start of the countdown, the lamps and text go at 11.5
  // s and the image at 12 s.
  Schedule("DisableLights", kLightsOutAfterGo);
  Schedule("DisableCountdownImages", kImagesOutAfterGo);
  // Called last, once the "GO!" display and its clean-ups are set up; an empty function is
  // skipped.
  if (onComplete) onComplete();
}

void RaceStartCountDown::Step(const platform::Ref<platform::GameObject>& lamp, const char* text,
                              const platform::Ref<platform::Image>& number,
                              const platform::AudioClipRef& clip) {
  if (platform::GameObject* l = lamp.Get()) {
    if (l->transform().childCount() > 0) {
      // Only the first child is switched on here; the lamp object itself was shown at the start of
      // CountDown.
      l->transform().GetChild(0)->gameObject().SetActive(true);
    } else {
      platform::Log::Warning("RaceStartCountDown: the lamp ", l->name(), " has no lit state");
    }
  }
  if (platform::Text* label = countDownText.Get()) label->SetText(text);
  DisableCountdownImages();
  ShowOwner(number, true);
  if (platform::AudioSource* source = thisAudioSource.Get()) source->PlayOneShot(clip.Get());
}

void RaceStartCountDown::RunSceneListeners() {
  for (size_t i = 0; i < OnComplete.size(); ++i) {
    const platform::ButtonListener& l = OnComplete[i];
    platform::GameObject* target = l.target.Get();
    // The listener names its component type as text, so the type is looked up first and then that
    // component on the target. A missing target, type or component ends in the same error, and the
    // remaining listeners still run.
    const platform::ComponentType* type = platform::ComponentType::Find(l.component);
    platform::Component* c = target && type ? target->GetComponent(*type) : nullptr;
    if (!c) {
      platform::Log::Error("RaceStartCountDown: completion listener ", i, " (", l.component, ".",
                           l.method, ") has no target");
      continue;
    }
    // An empty argument string is passed on as a default MethodArg, not as an empty text.
    c->Call(l.method, l.argument.empty() ? platform::MethodArg{} : platform::MethodArg{l.argument});
  }
}

void RaceStartCountDown::DisableLights() {
  Show(redLight.Get(), false);
  Show(yellowLight.Get(), false);
  Show(greenLight.Get(), false);
  ShowOwner(countDownText, false);
}

void RaceStartCountDown::DisableCountdownImages() {
  ShowOwner(threeImage, false);
  ShowOwner(twoImage, false);
  ShowOwner(oneImage, false);
  ShowOwner(goImage, false);
}

void RaceStartCountDown::DisableAllCountdownCameras() {
  ShowOwner(cam1, false);
  ShowOwner(cam2, false);
  ShowOwner(cam3, false);
}
