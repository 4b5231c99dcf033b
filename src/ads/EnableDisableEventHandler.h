// EnableDisableEventHandler: runs one list of calls when its panel is shown and another when it
// is hidden; scenes bind a panel's banner to ShowBanner / HideBanner through these lists.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class EnableDisableEventHandler : public platform::Component {
  STUNT_COMPONENT(EnableDisableEventHandler, platform::Component)

 public:
  /// One call of a list: `method` of every component of `target` that has it in its method
  /// table, whether or not the target is active (the panel itself is already hidden when its
  /// OnDisable list runs).
  struct Call {
    platform::Ref<platform::GameObject> target;
    std::string method;
    void Reflect(platform::FieldVisitor& v) {
      v("target", target);
      v("method", method);
    }
  };

  static void Describe(platform::TypeBuilder<EnableDisableEventHandler>& t);
  void Reflect(platform::FieldVisitor& v) override;

  void OnEnable() override { Run(OnEnableEvent); }
  void OnDisable() override { Run(OnDisableEvent); }

  void ShowBanner();
  void HideBanner();

  std::vector<Call> OnEnableEvent;
  std::vector<Call> OnDisableEvent;

 private:
  void Run(const std::vector<Call>& calls);
};
