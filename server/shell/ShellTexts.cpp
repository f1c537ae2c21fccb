/*
 * Holds the literal for each text the header declares, as const pointers to const, so neither a
 * text nor its binding can change.
 */
#include "shell/ShellTexts.h"

namespace trasomat {

namespace ShellTexts {

const char* const kSettingsCaption = "Nastavení Trasomatu";
const char* const kTimetableLabel = "Jízdní řády:";
const char* const kPortLabel = "Port serveru:";
const char* const kBrowse = "Procházet";
const char* const kConfirm = "OK";
const char* const kCancel = "Storno";
const char* const kNotAnInteger = "Please enter an integer.";
// The file name inside this text must be kept in step with kSettingsFileName by hand.
const char* const kCannotWriteSettings = "Nelze otevřít soubor Trasomat.ini pro zápis!";

const char* const kWindowCaption = "Trasomat";
const char* const kErrorCaption = "CHYBA";
// In these labels the ampersand marks the accelerator letter of a Qt menu or button.
const char* const kHide = "&Skrýt";
const char* const kEnd = "&Konec";
const char* const kShow = "&Zobrazit";
const char* const kReload = "Znovu načíst jízdní řády";
const char* const kWaitingTip = "Trasomat čeká na dotaz...";
const char* const kBusyTip = "Trasomat zpracovává dotaz...";
const char* const kStopped = "Server ukončen.";

// The trailing blank and the comma that opens the next text set the display name apart when the
// three are joined.
const char* const kNoDisplayBefore = "Nelze se připojit k displeji ";
const char* const kNoDisplayAfter = ", server poběží v terminálu.";

}  // namespace ShellTexts

}  // namespace trasomat
