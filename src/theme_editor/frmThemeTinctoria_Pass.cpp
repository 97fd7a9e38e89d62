// The sliders and what they start: the colorization pass over the ticked elements, each rebuilt
// from FrontPage's copy through every step of the undo history, and Undo, Redo and Reset, which
// move steps between the histories and rebuild what they touched.

#include <exception>
#include <utility>

#include "com/create_object.h"
#include "forms/forms.h"
#include "shared/diagnostic_log.h"
#include "shared/error_report.h"
#include "shared/path_utilities.h"
#include "theme_editor/frmJPEGQF.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "win/files.h"
#include "win/vb_error.h"

using modSharedCode::LogLine;

namespace {

constexpr const char* kTitle = "Theme Tinctoria";

// Runs its action when the scope is left, however it is left.
template <class F>
class OnExit {
 public:
  explicit OnExit(F action) : m_action(std::move(action)) {}
  ~OnExit() { m_action(); }
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;

 private:
  F m_action;
};

// A file of a theme folder; a sub-folder part of the name may be written with "/".
std::string ThemeFile(const std::string& folder, std::string fileName) {
  for (char& c : fileName)
    if (c == '/') c = '\\';
  return folder + "\\" + fileName;
}

// "Error 1AD (Can't create object) occured while <activity>".
void LogFailure(const std::exception& failure, const std::string& activity) {
  LogLine(modSharedCode::UnexpectedErrorLine(modSharedCode::ReportOf(failure), activity));
}

bool SlidersNeutral(const forms::Slider& brightness, const forms::Slider& saturation, const forms::Slider& hue) {
  return brightness.Value() == 100 && saturation.Value() == 100 && hue.Value() == 0;
}

}  // namespace

void frmThemeTinctoria::ShowSliderValue(forms::Slider& slider) {
  const std::string value = std::to_string(slider.Value());
  if (&slider == &sldBrightness) lblBVal.SetCaption(value + " %");
  if (&slider == &sldSaturation) lblSVal.SetCaption(value + " %");
  if (&slider == &sldHue) lblHVal.SetCaption(value);
}

void frmThemeTinctoria::Slider_Scroll(forms::Slider& slider) {
  ShowSliderValue(slider);
  (&slider == &sldBrightness ? lblBVal : &slider == &sldSaturation ? lblSVal : lblHVal).Refresh();
  RefreshColourBand();
}

void frmThemeTinctoria::Slider_Change(forms::Slider& slider) {
  ShowSliderValue(slider);
  ProcessSelection();
}

void frmThemeTinctoria::ResetSliders() {
  SuppressPass = true;
  const OnExit allowPasses([this] { SuppressPass = false; });
  for (const auto& [slider, neutral] : {std::pair{&sldSaturation, 100}, {&sldBrightness, 100}, {&sldHue, 0}}) {
    // Setting a value raises the change handling only when the value differs; it runs anyway.
    if (slider->Value() != neutral)
      slider->SetValue(neutral);
    else
      Slider_Change(*slider);
  }
  RefreshColourBand();
}

void frmThemeTinctoria::ProcessSelection() {
  if (PassRunning || SuppressPass) return;
  PassRunning = true;
  const OnExit passOver([this] {
    PassRunning = false;
    SetMousePointer(forms::vbDefault);
  });
  try {
    int ticked = 0;
    for (int i = 0; i < RowCount(); ++i) ticked += RowTicked(i) ? 1 : 0;
    if (ticked == 0) {
      forms::MsgBox("No theme elements have been selected. Please select one or more elements to process.",
                    forms::vbOKOnly | forms::vbInformation, kTitle);
      if (!SlidersNeutral(sldBrightness, sldSaturation, sldHue)) ResetSliders();
      return;
    }
    if (NewStepPending && UndoHistory.IsFull()) {
      // Step numbers are 16-bit. The images stay as they are, every step stays undoable; only
      // this change is not made.
      LogLine("Undo history full");
      forms::MsgBox("The undo history is full: it holds " + std::to_string(EditHistory::kMaxSteps) +
                        " changes. This change was not made." +
                        "\r\nSave the theme to keep its images, or press "
                        "Reset to start again from the original images.",
                    forms::vbOKOnly | forms::vbExclamation, kTitle);
      ResetSliders();
      return;
    }

    LogLine("Processing selection ( " + std::to_string(ticked) + " items )...");
    SetMousePointer(forms::vbHourglass);
    if (NewStepPending) {
      UndoHistory.PushStep();
      JpegQualityChoice = -1;
      NewStepPending = false;
    }
    const double brightness = sldBrightness.Value() / 100.0;
    const double hue = sldHue.Value();
    const double saturation = sldSaturation.Value() / 100.0;
    int rebuilt = 0;
    for (int i = 0; i < RowCount(); ++i) {
      if (RowTicked(i)) {
        UndoHistory.SetLastEntry(i, brightness, hue, saturation);
        if (PassObserver) PassObserver(rebuilt, ticked, RowKey(i));
        RenderElement(i);
        ++rebuilt;
      } else {
        UndoHistory.SetLastEntry(i, 1.0, 0.0, 1.0);
      }
    }
    if (PassObserver) PassObserver(rebuilt, ticked, "");
    LogLine("Selection processed");
    GeneratePreview();
  } catch (const std::exception& failure) {
    LogFailure(failure, "processing the selection");
  }
}

void frmThemeTinctoria::RenderElement(int row) {
  const std::string fileName = RowFileName(row);
  // The number of the statement running, for the failure report.
  int statement = 0;
  try {
    statement = 1;
    const com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
    LogLine("  " + RowKey(row) + " (" + fileName + ")...");
    statement = 2;
    const std::string source = ThemeFile(ThemeCacheFolder + ThemeName, fileName);
    const std::string working = ThemeFile(TempFolder + "Tinctoria\\" + ThemeName, fileName);
    colorizer->SourceFile(source);
    colorizer->DestinationFile(working);
    colorizer->AuxiliaryValue1(0.0);
    colorizer->AuxiliaryValue2(0.0);
    const int steps = UndoHistory.StepCount();
    if (steps == 0) {
      statement = 3;
      win::CopyScratchFile(source, working);
      return;
    }
    if (modSharedCode::IsJpegFile(source)) {
      statement = 4;
      if (JpegQualityChoice == -1) {
        forms::Control* capture = forms::GetCapture();
        if (capture) forms::ReleaseCapture();
        frmJPEGQF dialog;
        dialog.Show(forms::vbModal);
        if (capture) forms::SetCapture(*capture);
        JpegQualityChoice = static_cast<std::int16_t>(dialog.vsQF.Value());
        dialog.Unload();
      }
      statement = 5;
      if (JpegQualityChoice >= 1 && JpegQualityChoice <= 100) colorizer->JpegQuality(JpegQualityChoice);
    }
    for (int step = 1; step <= steps; ++step) {
      statement = 6;
      const ToneSettings tone = *UndoHistory.Entry(row, step);
      colorizer->Hue(tone.hue);
      colorizer->Saturation(tone.saturation);
      colorizer->Brightness(tone.brightness);
      statement = 7;
      colorizer->Colorize();
      // The next step works on this step's result.
      colorizer->SourceFile(colorizer->DestinationFile());
    }
    ThemeModified = true;
  } catch (const std::exception&) {
    LogLine("Error occured while processing image: " + fileName + " " + std::to_string(statement));
  }
}

void frmThemeTinctoria::ApplyMovedStep(const EditHistory& moved, bool renderBeforeTick) {
  GroupPropagated = false;
  ChangeTicksQuietly(true, [&] {
    for (int i = 0; i < RowCount(); ++i) {
      const std::optional<ToneSettings> tone = moved.LastEntry(i);
      if (!tone || tone->IsNeutral()) {
        SetRowTicked(i, false);
      } else if (renderBeforeTick) {
        RenderElement(i);
        SetRowTicked(i, true);
      } else {
        SetRowTicked(i, true);
        RenderElement(i);
      }
    }
  });
}

void frmThemeTinctoria::Undo() { MoveStep(UndoHistory, RedoHistory, "Undo"); }

void frmThemeTinctoria::Redo() { MoveStep(RedoHistory, UndoHistory, "Redo"); }

void frmThemeTinctoria::MoveStep(EditHistory& from, EditHistory& to, const std::string& command) {
  const OnExit pointer([this] { SetMousePointer(forms::vbDefault); });
  try {
    LogLine(command + " starts...");
    SetMousePointer(forms::vbHourglass);
    if (!from.MoveLastStepTo(to)) {
      forms::MsgBox("The history is full: it holds " + std::to_string(EditHistory::kMaxSteps) +
                        " changes, the most it can. Nothing was done.",
                    forms::vbOKOnly | forms::vbExclamation, kTitle);
      return;
    }
    // Undo rebuilds an element before ticking it, Redo after; the result is the same.
    ApplyMovedStep(to, &to == &RedoHistory);
    cmdUndo.SetEnabled(!UndoHistory.IsEmpty());
    cmdRedo.SetEnabled(!RedoHistory.IsEmpty());
    // The step the sliders were adjusting has moved: their next change opens a new one.
    NewStepPending = true;
    wbbImagePreview.Refresh2(forms::REFRESH_COMPLETELY);
    ResetSliders();
    LogLine(command + " over");
  } catch (const std::exception& failure) {
    LogFailure(failure, command == "Undo" ? "undoing" : "redoing");
  }
}

void frmThemeTinctoria::Reset() {
  const OnExit pointer([this] { SetMousePointer(forms::vbDefault); });
  try {
    LogLine("Reset starts...");
    SetMousePointer(forms::vbHourglass);
    UndoHistory.Clear();
    RedoHistory.Clear();
    // With an empty history each element goes back to FrontPage's copy.
    ChangeTicksQuietly(true, [this] {
      for (int i = 0; i < RowCount(); ++i) {
        SetRowTicked(i, true);
        RenderElement(i);
      }
    });
    cmdUndo.SetEnabled(false);
    cmdRedo.SetEnabled(false);
    NewStepPending = true;
    LogLine("Reset over");
    GeneratePreview();
    ResetSliders();
  } catch (const std::exception& failure) {
    LogFailure(failure, "resetting");
  }
}
