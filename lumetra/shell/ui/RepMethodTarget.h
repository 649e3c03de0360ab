#pragma once
// What the Methods palette needs of the open repertorisation view: one entry point that runs the method of a
// command id (61217, 61222..61239). The repertorisation view implements it.
namespace lumetra {

class RepMethodTarget {
 public:
  virtual ~RepMethodTarget() = default;
  virtual void OnRepMethodCommand(int commandId) = 0;
};

}  // namespace lumetra
