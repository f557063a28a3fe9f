// The card spring against the equation it solves, the enlarged card's way between slot and
// enlarged place, the backdrop's dimming and the ease-in-out fade.
#include <gtest/gtest.h>

#include <QRect>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/plotter/CardLayout.h"
#include "ui/plotter/CardSpring.h"
#include "ui/plotter/FadingSnapshot.h"

namespace delver::ui {
namespace {

constexpr double frame = 1.0 / 60;

// The same motion integrated numerically in tiny steps (classic Runge-Kutta), straight from
// x'' = -k (x - target) - c x' with k and c from the curve's period and damping ratio.
struct Reference {
    double x;
    double v;
};
Reference integrate(double response, double zeta, double x, double v, double target,
                    double seconds) {
    const double omega = 2 * std::numbers::pi / response;
    const double k = omega * omega;
    const double c = 2 * zeta * omega;
    const auto acceleration = [&](double px, double pv) { return -k * (px - target) - c * pv; };
    const int steps = static_cast<int>(std::ceil(seconds / 1e-5));
    const double h = seconds / steps;
    for (int i = 0; i < steps; ++i) {
        const double k1x = v;
        const double k1v = acceleration(x, v);
        const double k2x = v + h / 2 * k1v;
        const double k2v = acceleration(x + h / 2 * k1x, v + h / 2 * k1v);
        const double k3x = v + h / 2 * k2v;
        const double k3v = acceleration(x + h / 2 * k2x, v + h / 2 * k2v);
        const double k4x = v + h * k3v;
        const double k4v = acceleration(x + h * k3x, v + h * k3v);
        x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
        v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
    }
    return {x, v};
}

TEST(CardSpring, TheCardCurveHasItsPeriodAndDampingRatio) {
    EXPECT_DOUBLE_EQ(cardSpring.response, 0.38);
    EXPECT_DOUBLE_EQ(cardSpring.dampingFraction, 0.86);
    EXPECT_DOUBLE_EQ(cardSpring.blendDuration, 0.0);
    // Undamped period 2π/√k and damping ratio c / (2√k), for a unit mass.
    const double root = std::sqrt(cardSpring.stiffness());
    EXPECT_NEAR(2 * std::numbers::pi / root, 0.38, 1e-12);
    EXPECT_NEAR(cardSpring.damping() / (2 * root), 0.86, 1e-12);
}

TEST(CardSpring, FollowsTheSpringEquationWhateverTheDamping) {
    for (const double zeta : {0.3, 0.86, 1.0, 1.6}) {
        CardSpring spring(SpringCurve{0.38, zeta, 0.0});
        spring.setTarget(1.0);
        double elapsed = 0.0;
        for (const double step : {0.004, 0.03, 0.05, 0.013}) {
            spring.advance(step);
            elapsed += step;
            const Reference expected = integrate(0.38, zeta, 0.0, 0.0, 1.0, elapsed);
            EXPECT_NEAR(spring.position(), expected.x, 1e-6) << zeta << " at " << elapsed;
            EXPECT_NEAR(spring.velocity(), expected.v, 1e-5) << zeta << " at " << elapsed;
        }
    }
}

TEST(CardSpring, StartsAtRestThenReachesAndSettlesAtOneWithABoundedOvershoot) {
    CardSpring spring;
    EXPECT_EQ(spring.position(), 0.0);
    EXPECT_TRUE(spring.settled());
    spring.advance(1.0);
    EXPECT_EQ(spring.position(), 0.0);  // at rest, nothing pulls it
    spring.setTarget(1.0);
    EXPECT_FALSE(spring.settled());

    const double zeta = cardSpring.dampingFraction;
    const double omega = 2 * std::numbers::pi / cardSpring.response;
    const double timeConstant = 1 / (zeta * omega);
    const double root = std::sqrt(1 - zeta * zeta);
    // Overshoot of an underdamped spring: e^(-πζ/√(1-ζ²)), half a percent for ζ = 0.86.
    const double overshoot = std::exp(-std::numbers::pi * zeta / root);
    // The decaying envelope bounds position and velocity, so it bounds the settling time.
    const double latest = std::max(std::log(1 / (CardSpring::positionEpsilon * root)),
                                   std::log(omega / (CardSpring::velocityEpsilon * root))) *
                          timeConstant;

    double highest = 0.0;
    double elapsed = 0.0;
    double previous = 0.0;
    bool everMoved = false;
    while (!spring.settled() && elapsed < 5.0) {
        spring.advance(frame);
        elapsed += frame;
        highest = std::max(highest, spring.position());
        EXPECT_GE(spring.position(), 0.0);
        everMoved = everMoved || spring.position() > previous;
        previous = spring.position();
    }
    EXPECT_TRUE(everMoved);
    EXPECT_TRUE(spring.settled());
    EXPECT_EQ(spring.position(), 1.0);
    EXPECT_EQ(spring.velocity(), 0.0);
    EXPECT_GT(highest, 1.0);
    EXPECT_NEAR(highest - 1.0, overshoot, 0.2 * overshoot);
    // Not before three and a half time constants (about a quarter second), not after the
    // envelope has fallen under the epsilons.
    EXPECT_GE(elapsed, 3.5 * timeConstant);
    EXPECT_LE(elapsed, latest + frame);
    EXPECT_LT(elapsed, 0.7);
}

TEST(CardSpring, DampingAtOrAboveCriticalNeverOvershoots) {
    for (const double zeta : {1.0, 1.6}) {
        CardSpring spring(SpringCurve{0.38, zeta, 0.0});
        spring.setTarget(1.0);
        for (int i = 0; i < 600 && !spring.settled(); ++i) {
            spring.advance(frame);
            EXPECT_LE(spring.position(), 1.0) << zeta;
        }
        EXPECT_TRUE(spring.settled()) << zeta;
    }
}

TEST(CardSpring, ANewTargetInMidFlightKeepsPositionAndVelocityAndEndsThere) {
    CardSpring spring;
    spring.setTarget(1.0);
    spring.advance(0.1);
    const double position = spring.position();
    const double velocity = spring.velocity();
    ASSERT_GT(position, 0.1);
    ASSERT_GT(velocity, 0.0);
    spring.setTarget(0.0);
    EXPECT_EQ(spring.position(), position);
    EXPECT_EQ(spring.velocity(), velocity);
    EXPECT_FALSE(spring.settled());
    // Still moving outward, it turns round without a jump and settles at the new target.
    double previous = position;
    double furthest = position;
    while (!spring.settled()) {
        spring.advance(frame);
        EXPECT_LT(std::abs(spring.position() - previous), 0.25);
        furthest = std::max(furthest, spring.position());
        previous = spring.position();
    }
    EXPECT_GT(furthest, position);
    EXPECT_EQ(spring.position(), 0.0);
    const Reference expected = integrate(0.38, 0.86, position, velocity, 0.0, 0.05);
    CardSpring again;
    again.setTarget(1.0);
    again.advance(0.1);
    again.setTarget(0.0);
    again.advance(0.05);
    EXPECT_NEAR(again.position(), expected.x, 1e-6);
}

TEST(CardSpring, JumpingLandsAtRestAndATargetAtTheSpotIsAlreadySettled) {
    CardSpring spring;
    spring.setTarget(1.0);
    spring.advance(0.05);
    spring.jumpTo(1.0);
    EXPECT_TRUE(spring.settled());
    EXPECT_EQ(spring.position(), 1.0);
    EXPECT_EQ(spring.velocity(), 0.0);
    spring.setTarget(1.0);
    EXPECT_TRUE(spring.settled());
}

TEST(CardFlight, RunsEdgeByEdgeFromTheSlotToTheEnlargedPlace) {
    const QRect slot(400, 190, 240, 168);
    const QRect enlarged(14, 14, 872, 372);
    struct Case {
        double progress;
        QRect expected;
    };
    const std::vector<Case> cases = {
        {0.0, slot},
        {1.0, enlarged},
        // Halfway: left (400+14)/2, top (190+14)/2, right (640+886)/2, bottom (358+386)/2.
        {0.5, QRect(207, 102, 763 - 207, 372 - 102)},
        // A spring's overshoot carries it a little beyond the enlarged place.
        {1.01, QRect(10, 12, 878, 374)},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(cardFlightRect(slot, enlarged, one.progress), one.expected) << one.progress;
    }
    // Never empty, even when a slot is a sliver or the spring undershoots.
    EXPECT_GE(cardFlightRect(QRect(5, 5, 1, 1), QRect(5, 5, 1, 1), -0.5).width(), 1);
    EXPECT_GE(cardFlightRect(QRect(0, 0, 10, 10), QRect(0, 0, 0, 0), 2.0).height(), 1);
}

TEST(CardFlight, TheBackdropDimsWithTheCardButNeverBeyondItsBlack) {
    const std::vector<std::pair<double, double>> cases = {
        {0.0, 0.0}, {0.5, 0.09}, {1.0, 0.18}, {1.02, 0.18}, {-0.01, 0.0}};
    for (const auto& [progress, dimming] : cases) {
        EXPECT_NEAR(backdropOpacity(progress), dimming, 1e-12) << progress;
    }
}

TEST(EaseInOutFade, StartsOpaqueEndsGoneAndIsSlowAtBothEnds) {
    const double duration = 0.2;
    EXPECT_EQ(easeInOutFade(0.0, duration), 1.0);
    EXPECT_EQ(easeInOutFade(duration, duration), 0.0);
    EXPECT_EQ(easeInOutFade(1.0, duration), 0.0);
    EXPECT_NEAR(easeInOutFade(duration / 2, duration), 0.5, 1e-9);
    // Quadratic in and out: a tenth of the way it has lost 2 %, nine tenths 98 %.
    EXPECT_NEAR(easeInOutFade(0.1 * duration, duration), 0.98, 1e-9);
    EXPECT_NEAR(easeInOutFade(0.9 * duration, duration), 0.02, 1e-9);
    double previous = 1.0;
    for (int i = 1; i <= 20; ++i) {
        const double t = duration * i / 20;
        const double now = easeInOutFade(t, duration);
        EXPECT_LE(now, previous);
        EXPECT_NEAR(now + easeInOutFade(duration - t, duration), 1.0, 1e-9);
        previous = now;
    }
    EXPECT_EQ(easeInOutFade(0.5, 0.0), 0.0);
}

}  // namespace
}  // namespace delver::ui
