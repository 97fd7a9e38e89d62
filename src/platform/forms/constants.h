#pragma once
// The Visual Basic constants the system's windows are written with, with their classic values,
// so that a window reads like its original and a stored number means what it always meant.

namespace forms {

// Form.Show
inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

// MsgBox buttons (the low four bits of the style)
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;

// MsgBox icons
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;

// MsgBox default button
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// MsgBox results
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// CheckBox.Value
inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

// MousePointer
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;
inline constexpr int vbCustom = 99;  // the control's MouseIcon

// Form.WindowState
inline constexpr int vbNormal = 0;
inline constexpr int vbMinimized = 1;
inline constexpr int vbMaximized = 2;

// Form_QueryUnload's UnloadMode
inline constexpr int vbFormControlMenu = 0;  // the user closed the window by its frame
inline constexpr int vbFormCode = 1;         // the Unload statement

// Form.BorderStyle
inline constexpr int vbBSNone = 0;
inline constexpr int vbFixedSingle = 1;
inline constexpr int vbSizable = 2;
inline constexpr int vbFixedDialog = 3;

// Form.ZOrder
inline constexpr int vbBringToFront = 0;
inline constexpr int vbSendToBack = 1;

// WebBrowser.Navigate2 flags
inline constexpr int navOpenInNewWindow = 1;
inline constexpr int navNoHistory = 2;
inline constexpr int navNoReadFromCache = 4;
inline constexpr int navNoWriteToCache = 8;

// WebBrowser.Refresh2 levels
inline constexpr int REFRESH_NORMAL = 0;
inline constexpr int REFRESH_IFEXPIRED = 1;
inline constexpr int REFRESH_COMPLETELY = 3;

// ListView.View
inline constexpr int lvwIcon = 0;
inline constexpr int lvwSmallIcon = 1;
inline constexpr int lvwList = 2;
inline constexpr int lvwReport = 3;

// CommonDialog.Flags for ShowOpen and ShowSave
inline constexpr int cdlOFNReadOnly = 0x1;
inline constexpr int cdlOFNOverwritePrompt = 0x2;
inline constexpr int cdlOFNHideReadOnly = 0x4;
inline constexpr int cdlOFNNoChangeDir = 0x8;
inline constexpr int cdlOFNPathMustExist = 0x800;
inline constexpr int cdlOFNFileMustExist = 0x1000;

}  // namespace forms
