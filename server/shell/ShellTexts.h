#pragma once

namespace trasomat {

// The texts that the shell shows, in Windows-1250 like every text of the
// server; the console and the windows convert them where they are shown.
namespace ShellTexts {

extern const char* const kSettingsCaption;  // caption of the settings dialog
extern const char* const kTimetableLabel;   // label of the timetable path
extern const char* const kPortLabel;        // label of the port
extern const char* const kBrowse;           // the button that opens a file dialog
extern const char* const kConfirm;
extern const char* const kCancel;
extern const char* const kNotAnInteger;         // the port field does not hold a number
extern const char* const kCannotWriteSettings;  // the settings file cannot be written

extern const char* const kWindowCaption;  // main window
extern const char* const kErrorCaption;   // the box, or the line on standard error, of a failed start
extern const char* const kHide;
extern const char* const kEnd;         // ends the program, in the window and the tray menu
extern const char* const kShow;        // tray menu: brings the window back
extern const char* const kReload;      // tray menu: loads the timetable file again
extern const char* const kWaitingTip;  // tray tip while no request is served
extern const char* const kBusyTip;     // tray tip while a request is served
extern const char* const kStopped;     // the last log line, once the service has stopped

// Standard error, when the display named does not answer: the text goes
// around the display's name as it was given.
extern const char* const kNoDisplayBefore;
extern const char* const kNoDisplayAfter;

}  // namespace ShellTexts

}  // namespace trasomat
