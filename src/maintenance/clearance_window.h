#pragma once
// Clearance: the data clearance window. It offers the kinds whose files hold records, takes a
// date range through the clearance's date-range dialog, asks for each ticked kind in turn and
// has the kind's file cleared (maintenance/clearance.h), then shows how many records each kind
// lost.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "maintenance/clearance.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "services/belonging.h"

namespace services {
class System;
}

namespace maintenance {

class Clearance : public ui::Form, public services::KeepsBelonging {
 public:
  // What its handlers may change (services::WindowBounds): the portfolio it read.
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }
  explicit Clearance(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::ControlArray<ui::Label> Label2{*this, "Label2", {0, 1}};
  ui::Shape Shape1{*this, "Shape1"};
  ui::ControlArray<ui::CheckBox> Check1{*this, "Check1", {0, 1, 2, 3, 4, 5}};
  ui::Shape Shape2{*this, "Shape2"};
  ui::ControlArray<ui::Label> Label3{*this, "Label3", {0, 1}};
  ui::ControlArray<ui::Label> Label4{*this, "Label4", {0, 1}};
  ui::CommandButton Command1{*this, "Command1"};
  ui::ControlArray<ui::CommandButton> Command2{*this, "Command2", {0, 1}};

  void CheckCurrentItems();
  void ClearUnwantedData();

 private:
  // What the last step of a kind that completed, or failed, left: a declined step changes
  // nothing.
  struct StepResult {
    bool failed = false;
    std::int64_t removed = 0;
  };
  void selectDateRange();
  void clearSelected();
  // One step: its question, its file, the clearance; the outcome into results_.
  void process(ClearKind kind);
  std::string filePath(ClearKind kind) const;
  std::string summary() const;

  services::System& sys_;
  // The portfolio and folder the window was opened for; its boxes were offered by their files.
  std::optional<services::Belonging> belongs_;
  std::array<StepResult, 5> results_{};
};

}  // namespace maintenance
