// The faces of the lesson's buttons: for each of the up, over and down states a stack of
// artwork parts and caption blocks, and a hit area that covers the whole drawn plate.
//
// A button wearing a face takes the face's symbol name as its class name, so that the
// driver and the tests can find it by that name.
#pragma once

#include <memory>

#include "runtime/button.h"
#include "runtime/clip.h"

namespace lesson {

enum class Face {
    // Menu faces: a plate with the section's icon; the caption dark red at rest and blue
    // under the pointer, at stacking position 1 in each state. 200 x 56.
    Symbol6_10,  // "ملخص الدرس", worn by button_1
    Symbol7_11,  // "أسئلة", button_2
    Symbol8_12,  // "تعليمات", button_3
    Symbol9_13,  // " الكتاب المدرسى" (with its leading space), button_4
    // Back-button faces of the navigation strips: at rest the caption alone, dark red, on
    // the strip's own plate; under the pointer the caption blue, at the back, with a ring
    // and an arrow drawn over the plate around it. They name the section they lead to and
    // show no section's icon; the pointer reaches them over the whole of the plate's part
    // that they stand on, arrow and all. 154 x 52.
    Symbol12_20,  // "عنوان الدرس", button_8 of the summary strip
    Symbol18_54,  // "ملخص الدرس", button_9 of the questions strip
    Symbol36_59,  // "أسئلة", button_15 of the instructions strip
    Symbol40_66,  // "تعليمات", button_14 of the textbook strip
    // The exit face: "خروج" on the exit plate in every state. 130 x 52.
    ext_14,
    // The paged screens' next and previous buttons: a round grey disc with an arrow (next
    // points left, the way an Arabic page reads on); under the pointer the disc opens into
    // a pill that shows "تالى" or "السابق" beside the arrow. No caption at rest. 128 x 52,
    // the disc at the end the arrow points to; the pointer reaches the disc alone.
    flatgreyplay_17,  // next
    flatgreyback_16,  // previous
};

// A new button wearing `face`, standing with its box's corner at its origin.
std::shared_ptr<rt::Button> makeButton(Face face);

// The return-home button `ret`: a round plate with a house, wearing the home label clip
// under it. 80 x 84.
std::shared_ptr<rt::Button> makeHomeButton();

// The home label clip: one frame showing "الرئيسية" in grey. 80 x 24.
std::shared_ptr<rt::Clip> makeHomeLabel();

// The other button of a navigation strip: a round badge with the lesson's rosette, a quiet
// ring under the pointer. It leads nowhere, so it asks for no click (no hand cursor), and it
// shows no section's icon, so that the back button beside it reads as the plate of the
// section it leads to, not of the one it leaves. 40 x 40, its centre at its origin, so that
// it turns about its centre.
std::shared_ptr<rt::Button> makeStripEmblem();

}  // namespace lesson
