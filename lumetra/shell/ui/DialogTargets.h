#pragma once
// Dialogs that other windows open through the workspace's command targets: the dialog's code registers the
// target once it is part of the program, and a call made while none is registered does nothing.
namespace lumetra {

// Convert Repertory To Materia Medica, over the chapters chosen for it.
inline constexpr const char* kRepToMatMedDlgTarget = "convert repertory to materia medica dialog";

}  // namespace lumetra
