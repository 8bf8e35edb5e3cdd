#pragma once

#include <memory>

#include "platform/display/InteractiveObject.h"

namespace platform {

// A button of four authored states. It shows the up state, the over state while the mouse
// hovers over it, and the down state while it is pressed; taps hit its hit state.
class SimpleButton : public InteractiveObject {
 public:
  enum class Look { Up, Over, Down };

  SimpleButton() = default;
  SimpleButton(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
               std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit)
      : upState(std::move(up)),
        overState(std::move(over)),
        downState(std::move(down)),
        hitTestState(std::move(hit)) {}

  Drawn<std::shared_ptr<DisplayObject>> upState;
  Drawn<std::shared_ptr<DisplayObject>> overState;
  Drawn<std::shared_ptr<DisplayObject>> downState;
  std::shared_ptr<DisplayObject> hitTestState;
  bool enabled = true;

  // What is shown now.
  DisplayObject* currentState() const;
  Look look() const { return look_; }
  void setLook(Look look) {
    if (look != look_) nextChangeStamp();
    look_ = look;
  }

  Rectangle localBounds(bool withStrokes) const override;
  bool hitTestLocal(Point local) const override;

 private:
  Look look_ = Look::Up;
};

}  // namespace platform
