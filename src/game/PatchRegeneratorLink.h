// PatchRegeneratorLink: what a road patch's end trigger asks of the road-patch recycler
// (EnvironmentRegenerator): move the rearmost patch in front of the frontmost one. The recycler
// implements it; the trigger finds it on its object or a parent.
#pragma once

class PatchRegeneratorLink {
 public:
  virtual void Regenerate() = 0;

 protected:
  ~PatchRegeneratorLink() = default;
};
