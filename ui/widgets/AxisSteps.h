// The steps between axis marks: readable steps (1, 2, 2.5 or 5 times a power of ten), whole
// steps for an axis of sample or record numbers, and marks that stand apart on the axis.
#pragma once

namespace delver::ui {

// The smallest readable step (1, 2, 2.5 or 5 times a power of ten) at or above `step`; 1 for a
// step that is not a positive finite number.
double readableStepAtLeast(double step);

// How many multiples of `step` lie in [lower, upper].
int marksWithin(double lower, double upper, double step);

// `step` when it leaves at most `maxMarks` marks in [lower, upper] (at least 1 mark is always
// allowed), else the smallest readable step above it that does.
double stepForAtMost(double lower, double upper, double step, int maxMarks);

// A step for whole numbers: `step` made readable and at least 1, with no 2.5 (so every mark is a
// whole number).
double wholeStep(double step);

// The step for value labels `labelHeight` pixels high on an axis `length` pixels long that
// shows [lower, upper]: `step`, or else the smallest readable step above it, such that
// neighbouring marks stand at least a label and a half apart and at most `desired` marks (at
// least 1) lie in the range; an axis shorter than that keeps one mark or none. Counting marks
// is not enough: 3 marks fit 36 pixels, yet at a step of 10 pixels they touch. A `length` of 0
// (not laid out yet) leaves the count alone.
double stepForLabels(double lower, double upper, double step, int length, int labelHeight,
                     int desired);

}  // namespace delver::ui
