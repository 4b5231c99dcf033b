// ConsentGate: the process-wide answer flag.
#include "ads/ConsentGate.h"

#include "persistence/PreferenceKeys.h"
#include "platform/core/ProcessStatics.h"
#include "platform/services/PreferenceStore.h"

namespace {
// Holds one flag for the whole process, opened by an answer in this run or by a stored one.
bool g_open = false;
const bool g_consentGateRegistered =
    platform::ProcessStatics::Register("ConsentGate", [] { g_open = false; });
}  // namespace

void ConsentGate::Open() {
  (void)g_consentGateRegistered;
  g_open = true;
}

void ConsentGate::OpenIfAnsweredBefore(const platform::PreferenceStore& preferences) {
  // Any nonzero value opens the gate; zero leaves it as it is and does not close it.
  if (PreferenceKeys::IsFirsttime.Get(preferences) != 0) Open();
}

bool ConsentGate::IsOpen() {
  return g_open;
}
