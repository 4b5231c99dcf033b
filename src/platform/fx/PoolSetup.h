// PoolSetup: pre-warms a named pool from content when its object is created:
//   {"type": "PoolSetup", "fields": {"pool": "Effects",
//                                    "items": [{"template": "CoinBurst", "count": 8}]}}
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace platform {

struct PoolItem {
  TemplateRef tmpl;
  int count = 0;
  void Reflect(FieldVisitor& v) {
    v("template", tmpl);
    v("count", count);
  }
};

class PoolSetup : public Component {
  STUNT_COMPONENT(PoolSetup, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnCreate() override;

  std::string pool = "Effects";
  std::vector<PoolItem> items;
};

}  // namespace platform
