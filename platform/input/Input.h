#pragma once

#include "platform/display/Geometry.h"

namespace platform {

class InteractiveObject;
class Stage;

// Turns the device's touches into the display list's mouse and touch events. The backend
// (and tests, directly) feed it; every event goes to the deepest interactive object under
// the point and bubbles. The game follows one finger, the primary touch: it is also the
// mouse, whose press and release on the same object make a CLICK, and a press released
// elsewhere (or lost) tells what it pressed with RELEASE_OUTSIDE. A finger that comes down
// while another is down ends that one first, as touchCancel does.
class Input {
 public:
  static void touchBegin(int touchPointID, double stageX, double stageY);
  static void touchMove(int touchPointID, double stageX, double stageY);
  static void touchEnd(int touchPointID, double stageX, double stageY);
  // Ends a touch whose lift will never come (the window lost it, a gesture was cancelled)
  // where it last was: its end and the mouse's release are sent as for a lift, but nothing
  // is clicked. A touch down when any touch begins is ended so first, as is every touch by
  // touchCancelAll: a lost lift must never leave the input waiting for it.
  static void touchCancel(int touchPointID);
  static void touchCancelAll();
  // Whether any touch is down.
  static bool touching();
  // A mouse that moves with no button pressed (a desktop mouse hovering).
  static void hover(double stageX, double stageY);

  // The object that a tap at a stage point would reach: the deepest visible interactive
  // object there that takes taps; the stage when there is none.
  static InteractiveObject* targetAt(Stage& stage, Point stagePoint);

  // Forgets touches in progress (a new stage).
  static void reset();
};

}  // namespace platform
