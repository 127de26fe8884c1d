// The commands the main window posts to itself to carry the installation from disk to disk,
// and the ids of the controls the installer reaches.
#pragma once

#include "win/windows.h"

namespace setup {

// IDCANCEL (2) abandons the installation; it is also the main window's Cancel button.
constexpr WPARAM ID_ASKDISK = 99;    // the start dialog, or the prompt for the next disk
constexpr WPARAM ID_DISKDONE = 200;  // every entry of the current disk is handled
constexpr WPARAM ID_NEXTDISK = 292;  // on to the next disk, or the closing sequence
constexpr WPARAM ID_PRERUN = 294;    // start the pre-install command

// Main window controls.
constexpr int kGaugeId = 102;
constexpr int kCopyingLabelId = 103;
constexpr int kCopyingFileId = 104;
constexpr int kLogoId = 107;

// Start dialog and disk prompt controls.
constexpr int kPromptId = 101;
constexpr int kSourceId = 108;
constexpr int kDestinationLabelId = 103;
constexpr int kDestinationId = 110;
constexpr int kViewDocumentId = 102;

constexpr UINT kPreRunTimer = 1;
constexpr UINT kPreRunDelayMs = 600;

}  // namespace setup
