// RunCoinsLink: what the result panel's coin counter asks of the endless run controller
// (GameplayController) in the endless mode: the coins collected in the run. The run controller
// implements it; the counter finds it in the scene when the panel is shown.
#pragma once

class RunCoinsLink {
 public:
  virtual int RunCoins() const = 0;

 protected:
  ~RunCoinsLink() = default;
};
