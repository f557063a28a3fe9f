// The spring that moves a card between its grid slot and its enlarged place: a damped harmonic
// oscillator of unit mass, free of widgets and clocks, advanced by whoever keeps the time.
#pragma once

namespace delver::ui {

// A spring as the animation frameworks describe one: `response` is the period in seconds of the
// undamped swing, `dampingFraction` the share of critical damping (below 1 it overshoots a
// little), `blendDuration` how long a retarget blends between two springs (0: not at all).
struct SpringCurve {
    double response = 0.5;
    double dampingFraction = 1.0;
    double blendDuration = 0.0;

    // For a unit mass: stiffness (2π / response)², damping 4π · dampingFraction / response.
    double stiffness() const;
    double damping() const;
};

// Enlarging, closing and collapsing a card all run on this one spring.
inline constexpr SpringCurve cardSpring{0.38, 0.86, 0.0};

// A value pulled toward its target by a spring. A new target keeps the position and velocity,
// so a change in mid-flight turns round smoothly instead of jumping. Once within a small epsilon
// of the target in both position and velocity it rests exactly there.
class CardSpring {
  public:
    static constexpr double positionEpsilon = 1e-3;
    static constexpr double velocityEpsilon = 1e-2;

    explicit CardSpring(SpringCurve curve = cardSpring, double position = 0.0);

    void setTarget(double target);
    // At rest at `position`, which becomes the target too.
    void jumpTo(double position);
    // Moves the value on by `seconds` (exactly, whatever the step).
    void advance(double seconds);

    double position() const { return position_; }
    double velocity() const { return velocity_; }
    double target() const { return target_; }
    bool settled() const { return settled_; }
    const SpringCurve& curve() const { return curve_; }

  private:
    SpringCurve curve_;
    double position_ = 0.0;
    double velocity_ = 0.0;
    double target_ = 0.0;
    bool settled_ = true;
};

}  // namespace delver::ui
