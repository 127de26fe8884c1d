// The quiz's two dialog templates, in dialog units: "Include Questions" (3000), whose check
// boxes choose the categories of a test, and "Score" (4000), the score report's grid of
// numbers. The texts are the dialogs' own, spelling included.
#pragma once

#include "win/windows.h"

namespace resources {

constexpr int kIncludeQuestionsDialog = 3000;
constexpr int kScoreDialog = 4000;

namespace dialog {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kCheckBox = kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kNumber = kChild | SS_RIGHT;  // "Text" until the report fills it in
constexpr DWORD kFrame = kChild | SS_BLACKFRAME;

// In template order, which is the tab order: the boxes as they stand on the screen, top to
// bottom, inside the group box, then OK and Cancel below it.
inline constexpr DialogItemTemplate kIncludeQuestionsItems[] = {
    {"BUTTON", "Include State Location Questions", 3001, 15, 10, 150, 12, kCheckBox},
    {"BUTTON", "Include Lake and River Location Questions", 3002, 15, 23, 146, 12, kCheckBox},
    {"BUTTON", "Include State Capital Questions", 3003, 15, 36, 114, 12, kCheckBox},
    {"BUTTON", "Include Largest City Questions", 3004, 15, 49, 111, 12, kCheckBox},
    {"BUTTON", "", -1, 8, 3, 163, 63, kChild | BS_GROUPBOX | WS_GROUP},
    {"BUTTON", "OK", 1, 8, 74, 74, 17, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", 2, 97, 74, 74, 17, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

// Rows top to bottom: states, lakes and rivers, capitals (ids ending in 4), largest cities
// (ending in 3), totals; columns Correct (40x1), Incorrect (401x), Remaining (402x), Score (403x).
inline constexpr DialogItemTemplate kScoreItems[] = {
    {"STATIC", "Catagory", -1, 9, 7, 33, 8, kLabel},
    {"STATIC", "Correct", -1, 114, 7, 27, 8, kLabel},
    {"STATIC", "Incorrect", -1, 151, 7, 30, 8, kLabel},
    {"STATIC", "Remaining", -1, 188, 7, 39, 8, kLabel},
    {"STATIC", "Score", -1, 252, 7, 20, 8, kLabel},

    {"STATIC", "State questions", -1, 9, 24, 54, 8, kLabel},
    {"STATIC", "Text", 4001, 115, 24, 16, 8, kNumber},
    {"STATIC", "Text", 4011, 155, 24, 16, 8, kNumber},
    {"STATIC", "Text", 4021, 195, 24, 16, 8, kNumber},
    {"STATIC", "Text", 4031, 250, 24, 16, 8, kNumber},
    {"STATIC", "%", -1, 268, 24, 6, 8, kLabel},

    {"STATIC", "Lake and River questions", -1, 9, 39, 86, 8, kLabel},
    {"STATIC", "Text", 4002, 115, 39, 16, 8, kNumber},
    {"STATIC", "Text", 4012, 155, 39, 16, 8, kNumber},
    {"STATIC", "Text", 4022, 195, 39, 16, 8, kNumber},
    {"STATIC", "Text", 4032, 250, 39, 16, 8, kNumber},
    {"STATIC", "%", -1, 268, 39, 6, 8, kLabel},

    {"STATIC", "Capital City questions", -1, 9, 56, 73, 8, kLabel},
    {"STATIC", "Text", 4004, 115, 56, 16, 8, kNumber},
    {"STATIC", "Text", 4014, 155, 56, 16, 8, kNumber},
    {"STATIC", "Text", 4024, 195, 56, 16, 8, kNumber},
    {"STATIC", "Text", 4034, 250, 56, 16, 8, kNumber},
    {"STATIC", "%", -1, 268, 56, 6, 8, kLabel},

    {"STATIC", "Largest City questions", -1, 9, 72, 73, 8, kLabel},
    {"STATIC", "Text", 4003, 115, 72, 16, 8, kNumber},
    {"STATIC", "Text", 4013, 155, 72, 16, 8, kNumber},
    {"STATIC", "Text", 4023, 195, 72, 16, 8, kNumber},
    {"STATIC", "Text", 4033, 250, 72, 16, 8, kNumber},
    {"STATIC", "%", -1, 268, 72, 6, 8, kLabel},

    {"STATIC", "Text", 4005, 115, 89, 16, 8, kNumber},
    {"STATIC", "Text", 4015, 155, 89, 16, 8, kNumber},
    {"STATIC", "Text", 4025, 195, 89, 16, 8, kNumber},
    {"STATIC", "Text", 4035, 250, 89, 16, 8, kNumber},
    {"STATIC", "%", -1, 268, 89, 6, 8, kLabel},

    {"STATIC", "", -1, 2, 2, 282, 17, kFrame},
    {"STATIC", "", -1, 2, 19, 282, 17, kFrame},
    {"STATIC", "", -1, 2, 35, 282, 17, kFrame},
    {"STATIC", "", -1, 2, 51, 282, 17, kFrame},
    {"STATIC", "", -1, 2, 67, 282, 17, kFrame},

    {"BUTTON", "OK", 1, 3, 103, 52, 24, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"STATIC", "*** Score is based on answered questions only", -1, 123, 119, 161, 9, kLabel},
};

}  // namespace dialog

inline constexpr DialogTemplate kIncludeQuestionsTemplate{
    .name = kIncludeQuestionsDialog,
    .style = WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE,
    .x = 14,
    .y = 45,
    .cx = 176,
    .cy = 95,
    .caption = "Include Questions",
    .pointSize = 12,
    .faceName = "MS Sans Serif",
    .items = dialog::kIncludeQuestionsItems};
inline constexpr DialogTemplate kScoreTemplate{
    .name = kScoreDialog,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    .x = 9,
    .y = 39,
    .cx = 287,
    .cy = 131,
    .caption = "Score",
    .items = dialog::kScoreItems};

inline constexpr DialogTemplate kDialogTemplates[] = {kIncludeQuestionsTemplate, kScoreTemplate};

}  // namespace resources
