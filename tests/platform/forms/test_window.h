#pragma once
// A window with one control of each kind, shown modeless on a headless toolkit, so that each
// test can act as the user on it; and a toolkit that records what is pushed to the widgets.

#include <string>
#include <utility>
#include <vector>

#include "forms/forms.h"
#include "forms/headless_toolkit.h"

namespace forms_test {

class RecordingToolkit : public forms::HeadlessToolkit {
 public:
  struct Push {
    std::string control;
    forms::Property property;
    int index;
  };
  void ControlChanged(forms::Control& control, forms::Property property, int index) override {
    pushes.push_back({control.Name(), property, index});
  }
  void FormChanged(forms::Form& form, forms::FormProperty property) override {
    formPushes.emplace_back(form.Name(), property);
  }
  std::vector<Push> pushes;
  std::vector<std::pair<std::string, forms::FormProperty>> formPushes;

  int CountPushes(const std::string& control, forms::Property property) const {
    int count = 0;
    for (const Push& push : pushes) count += push.control == control && push.property == property;
    return count;
  }
};

class TestWindow : public forms::Form {
 public:
  TestWindow() : Form("frmTest") { SetClientSize(6000, 4000); }

  forms::Frame frame{*this, "frame"};
  forms::Label lbl{*this, "lbl", &frame};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::CheckBox chk{*this, "chk"};
  forms::OptionButton opt0{*this, "opt0"};
  forms::OptionButton opt1{*this, "opt1"};
  forms::OptionButton optElsewhere{*this, "optElsewhere", &frame};
  forms::TextBox txt{*this, "txt"};
  forms::ListBox lst{*this, "lst"};
  forms::ComboBox cmb{*this, "cmb"};
  forms::Slider sld{*this, "sld"};
  forms::ScrollBar vs{*this, "vs", forms::ScrollBar::Orientation::Vertical};
  forms::PictureBox pic{*this, "pic"};
  forms::Image img{*this, "img"};
  forms::TreeView tv{*this, "tv"};
  forms::ListView lv{*this, "lv"};
  forms::WebBrowser wbb{*this, "wbb"};
  forms::CommonDialog cd{*this, "cd"};

  std::vector<std::string> events;

 protected:
  void Form_Load() override { events.push_back("Load"); }
  void Form_Resize() override { events.push_back("Resize"); }
  void Form_Paint() override { events.push_back("Paint"); }
  void Form_QueryUnload(bool& cancel, int unloadMode) override {
    events.push_back("QueryUnload " + std::to_string(unloadMode));
    cancel = cancelQueryUnload;
  }
  void Form_Unload(bool&) override { events.push_back("Unload"); }

 public:
  bool cancelQueryUnload = false;
};

// The window shown modeless, so that the user can reach it.
struct ShownWindow {
  ShownWindow() { window.Show(); }
  RecordingToolkit ui;
  TestWindow window;
};

}  // namespace forms_test
