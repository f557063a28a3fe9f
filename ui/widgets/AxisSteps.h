// The steps between axis marks: readable steps (1, 2, 2.5 or 5 times a power of ten), whole
// steps for an axis of sample or record numbers, and no more marks than the axis has room for.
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

// How many value labels of `labelHeight` pixels fit one above the other on an axis `length`
// pixels long with room between them, at most `desired` and at least 2.
int marksThatFit(int length, int labelHeight, int desired);

}  // namespace delver::ui
