// SPDX-License-Identifier: MIT
#include "painting/StrokeLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <numeric>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "painting/Stroke.h"
#include "painting/X87Witness.h"
#include "support/MpfrWitness.h"
#include "support/SearchSize.h"

namespace {

// A pointer move in walk coordinates: M is the walk axis, m the other one.
struct TMove {
    int M1, m1, M2, m2;
    std::int64_t Length() const { return std::llabs(std::int64_t{M2} - M1); }
    std::int64_t Start() const { return std::min(M1, M2); }
    std::int64_t Steps() const { return (Length() + 2) / 3; }
};

std::ostream& operator<<(std::ostream& out, const TMove& move) {
    return out << "(" << move.M1 << ", " << move.m1 << ") -> (" << move.M2 << ", " << move.m2
               << ")";
}

// The move's walk from step `first` to `last` by the fast path, against the definition; returns
// the number of steps compared.
std::int64_t ExpectWalkFollowsTheDefinition(const TMove& move, std::int64_t first,
                                            std::int64_t last) {
    const TStrokeLine line(move.M1, move.m1, move.M2, move.m2);
    const TExtendedLine definition(move.M1, move.m1, move.M2, move.m2);
    std::int64_t step = first, failures = 0;
    line.ForEachStep(first, last, [&](std::int64_t t, std::int64_t value) {
        EXPECT_EQ(t, move.Start() + 3 * step);
        const std::int64_t expected = definition.RoundedAt(t);
        if (value != expected && ++failures <= 3) {
            ADD_FAILURE() << move << " step " << step << " at " << t << ": " << value
                          << ", by definition " << expected;
        }
        ++step;
    });
    EXPECT_EQ(step, last + 1) << move;
    return last - first + 1;
}

// The walk axis of ForEachStamp is the longer one, x when both are as long.
TMove WalkOf(int x1, int y1, int x2, int y2) {
    const bool alongX = std::llabs(std::int64_t{x2} - x1) >= std::llabs(std::int64_t{y2} - y1);
    return alongX ? TMove{x1, y1, x2, y2} : TMove{y1, x1, y2, x2};
}

// Every move from `origin` to each point within `radius` of it, and back.
template <class Check>
void ForEveryMoveOfAFan(int originX, int originY, int radius, const Check& check) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx == 0 && dy == 0) continue;
            check(originX, originY, originX + dx, originY + dy);
            check(originX + dx, originY + dy, originX, originY);
        }
    }
}

// The worked case: the exact line gives the half 311.5 at x = 668, the roundings a value just
// below it.
TEST(StrokeLine, DefinitionFollowsTheRoundingsNotTheExactLine) {
    EXPECT_EQ(TExtendedLine(638, 327, 698, 296).RoundedAt(668), 311);
    const TStrokeLine line(638, 327, 698, 296);
    std::vector<std::int64_t> values;
    line.ForEachStep(10, 10, [&](std::int64_t t, std::int64_t value) {
        EXPECT_EQ(t, 668);
        values.push_back(value);
    });
    EXPECT_EQ(values, std::vector<std::int64_t>{311});
}

// Moves from near the canvas and from far out, where the window around halves opens.
TEST(StrokeLine, FastWalkEqualsTheDefinitionOverFans) {
    const int origins[][2] = {{0, 0},
                              {638, 327},
                              {-70001, 3},
                              {(1 << 29) + 7, -(1 << 29) - 3},
                              {INT_MAX - 200, INT_MIN + 200},
                              {-(1 << 30) - 11, INT_MAX - 150}};
    for (const auto& origin : origins) {
        ForEveryMoveOfAFan(origin[0], origin[1], 90, [](int x1, int y1, int x2, int y2) {
            const TMove move = WalkOf(x1, y1, x2, y2);
            ExpectWalkFollowsTheDefinition(move, 1, move.Steps());
        });
        if (HasFailure()) return;
    }
}

// a * b mod m for 0 <= a, b < m < 2^33, by doubling, since the product may pass 2^63.
std::int64_t ProductModulo(std::int64_t a, std::int64_t b, std::int64_t m) {
    std::int64_t product = 0;
    for (; b > 0; b >>= 1, a = a * 2 % m) {
        if (b & 1) product = (product + a) % m;
    }
    return product;
}

// The inverse of a modulo m for gcd(a, m) = 1, by the extended Euclid algorithm (|s| stays
// below m).
std::int64_t InverseModulo(std::int64_t a, std::int64_t m) {
    std::int64_t r0 = m, r1 = a % m, s0 = 0, s1 = 1;
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        std::tie(r0, r1) = std::pair(r1, r0 - q * r1);
        std::tie(s0, s1) = std::pair(s1, s0 - q * s1);
    }
    return (s0 % m + m) % m;
}

// The k-th solution of a * k = target (mod modulus) with k >= 1, or 0 if there is none.
std::int64_t SmallestStepWithRemainder(std::int64_t a, std::int64_t target, std::int64_t modulus) {
    const std::int64_t g = std::gcd(a, modulus);
    if (target % g != 0) return 0;
    const std::int64_t m = modulus / g;
    const std::int64_t k = ProductModulo(InverseModulo(a / g, m), (target / g) % m, m);
    return k == 0 ? m : k;
}

// A step of a move whose exact value m1 + dm (t - M1) / dM = whole + r / |dM| lies at a
// half-integer or within a few units of the last place of one.
struct THardStep {
    TMove Move;
    std::int64_t Step;
};

// Moves of every length up to the whole int range, at every place within it, with a step whose
// exact value is a half (2r = length) or near one (|2r - length| <= 24).
class THardSteps {
public:
    explicit THardSteps(unsigned seed) : random_(seed) {}

    THardStep Next() {
        for (;;) {
            // A quarter of the moves nearly as wide as int and steep, where the roundings err
            // most; an eighth as long as a power of two, whose slopes are exact; an eighth at
            // the extremes of int, made for steps next to a half.
            const int kind = int(random_() % 8);
            if (kind == 3) return NextBesideAHalfAtTheExtremes();
            const bool widest = kind < 2;
            const std::int64_t length =
                widest      ? (std::int64_t{1} << 32) - 1 - std::int64_t(random_() % (1u << 31))
                : kind == 2 ? std::int64_t{1} << (1 + random_() % 31)
                            : LogUniform(std::int64_t{1} << 32) - 1;
            if (length < 1) continue;
            const std::int64_t rise =
                (widest ? length - std::int64_t(random_() % std::uint64_t(length / 2))
                        : std::min(length, LogUniform(length + 1) - 1)) *
                (random_() % 2 ? 1 : -1);
            std::int64_t offset = std::int64_t(random_() % 49) - 24;
            if (random_() % 3 == 0) offset = 0;
            if ((offset - length) % 2 != 0) offset += offset < 0 ? 1 : -1;
            const std::int64_t remainder = (length + offset) / 2;
            if (remainder < 0 || remainder >= length) continue;
            const std::int64_t a = ((3 * rise) % length + length) % length;
            if (a == 0) continue;
            const std::int64_t step = SmallestStepWithRemainder(a, remainder, length);
            if (step == 0 || step > (length + 2) / 3) continue;
            const std::int64_t lower = Coordinate(INT_MIN, INT_MAX - length);
            const std::int64_t lowerValue =
                Coordinate(std::max<std::int64_t>(INT_MIN, INT_MIN - rise),
                           std::min<std::int64_t>(INT_MAX, INT_MAX - rise));
            const TMove forward{int(lower), int(lowerValue), int(lower + length),
                                int(lowerValue + rise)};
            const TMove move =
                random_() % 2 ? forward : TMove{forward.M2, forward.m2, forward.M1, forward.m1};
            return {move, step};
        }
    }

private:
    // A move longer than 2^31 and steeper than 1/2 from near (0, 0) to near a corner of the int
    // range, with a step near that corner whose exact value lies 1 / (2 |dM|) from a half. There
    // the slope's error, times the walk so far, and the roundings of s * t and of v, all just
    // below 2^31, can together pass that distance, while the bound of the error still allows
    // no more than a window of 1: the stroke (1213470308, -565473782) -> (-1046368391,
    // -2147483648) is such a case.
    THardStep NextBesideAHalfAtTheExtremes() {
        for (;;) {
            // Odd and prime to 3, so that both the step and the slope can be solved for.
            const std::int64_t length =
                (std::int64_t{1} << 31) + std::int64_t(random_() % (std::uint64_t{1} << 31));
            if (length % 2 == 0 || length % 3 == 0) continue;
            const std::int64_t M1 = std::int64_t(random_() % (std::uint64_t{1} << 31)) - (1 << 30);
            const bool up = random_() % 2;  // M2 = M1 + length, else M1 - length
            const std::int64_t M2 = up ? M1 + length : M1 - length;
            if (M2 < INT_MIN || M2 > INT_MAX) continue;
            const std::int64_t steps = (length + 2) / 3;
            const std::int64_t near = std::int64_t(random_() % 4096);
            const std::int64_t step = up ? steps - near : 1 + near;
            if (std::gcd(step, length) != 1) continue;
            // rest(step) = step * (3 rise mod length) mod length = (length +- 1) / 2, where the
            // rise is the other coordinate's change from the lower end to the upper one.
            const std::int64_t remainder = (length + (random_() % 2 ? 1 : -1)) / 2;
            const std::int64_t a = ProductModulo(remainder, InverseModulo(step, length), length);
            const std::int64_t r = ProductModulo(a, InverseModulo(3, length), length);
            const std::int64_t rise = 2 * r >= length ? r : r - length;  // |rise| >= length / 2
            const std::int64_t dm = up ? rise : -rise;
            const std::int64_t margin = std::int64_t(random_() % (1 << 24));
            const std::int64_t m2 = dm > 0 ? INT_MAX - margin : INT_MIN + margin;
            const std::int64_t m1 = m2 - dm;
            if (m1 < INT_MIN || m1 > INT_MAX) continue;
            return {{int(M1), int(m1), int(M2), int(m2)}, step};
        }
    }

    // 1 .. limit, every bit length alike.
    std::int64_t LogUniform(std::int64_t limit) {
        const int bits = 64 - std::countl_zero(std::uint64_t(limit));
        const std::uint64_t span = std::uint64_t{1} << (random_() % bits + 1);
        return std::int64_t(std::min<std::uint64_t>(limit, 1 + random_() % span));
    }
    // lo .. hi, half the time near 0 (within a random power of two), half the time anywhere.
    std::int64_t Coordinate(std::int64_t lo, std::int64_t hi) {
        if (random_() % 2) {
            const std::int64_t near = LogUniform(std::int64_t{1} << 31);
            const std::int64_t value = std::int64_t(random_() % (2 * near + 1)) - near;
            if (value >= lo && value <= hi) return value;
        }
        return lo + std::int64_t(random_() % std::uint64_t(hi - lo + 1));
    }

    std::mt19937_64 random_;
};

TEST(StrokeLine, FastWalkEqualsTheDefinitionAtHalvesAndNearThem) {
    THardSteps hard(21);
    for (int i = 0; i < 200'000; ++i) {
        const THardStep h = hard.Next();
        // The walk entered at the hard step and at the one before, which carries into it.
        ExpectWalkFollowsTheDefinition(h.Move, h.Step, std::min(h.Step + 2, h.Move.Steps()));
        ExpectWalkFollowsTheDefinition(h.Move, std::max<std::int64_t>(1, h.Step - 1), h.Step);
        if (HasFailure()) return;
    }
}

// Ends at the corners and edges of the int range, where every product and sum is largest.
const int Extremes[] = {INT_MIN, INT_MIN + 1, -(1 << 30), -1000,       -1,     0,
                        1,       1000,        1 << 30,    INT_MAX - 1, INT_MAX};

// Ends taken from Extremes, each walked at its start, its middle and its end.
template <class Check>
void ForEveryMoveBetweenExtremes(const Check& check) {
    for (int x1 : Extremes) {
        for (int y1 : Extremes) {
            for (int x2 : Extremes) {
                for (int y2 : Extremes) {
                    const TMove move = WalkOf(x1, y1, x2, y2);
                    if (move.Length() == 0) continue;
                    const std::int64_t steps = move.Steps();
                    for (const std::int64_t from : {std::int64_t{1}, steps / 2, steps - 40}) {
                        const std::int64_t first = std::clamp<std::int64_t>(from, 1, steps);
                        check(x1, y1, x2, y2, first, std::min(first + 40, steps));
                    }
                }
            }
        }
    }
}

TEST(StrokeLine, FastWalkEqualsTheDefinitionBetweenExtremes) {
    ForEveryMoveBetweenExtremes(
        [](int x1, int y1, int x2, int y2, std::int64_t first, std::int64_t last) {
            ExpectWalkFollowsTheDefinition(WalkOf(x1, y1, x2, y2), first, last);
        });
}

// ForEachStamp's origins from step `first` to `last` of the walk (selected by a reach on the walk
// axis), against the line MPFR computes, and the x87 too where there is one; returns the number
// of stamps compared.
std::int64_t ExpectStampsFollowTheWitnesses(int x1, int y1, int x2, int y2, std::int64_t first,
                                            std::int64_t last) {
    const TMove move = WalkOf(x1, y1, x2, y2);
    const bool alongX = std::llabs(std::int64_t{x2} - x1) >= std::llabs(std::int64_t{y2} - y1);
    const TAxisReach walk{move.Start() + 3 * first, move.Start() + 3 * last};
    const TMpfrLine mpfr(move.M1, move.m1, move.M2, move.m2);
    const TX87Line x87(move.M1, move.m1, move.M2, move.m2);
    std::int64_t t = walk.Lo, failures = 0;
    ForEachStamp(
        x1, y1, x2, y2,
        [&](std::int64_t x, std::int64_t y) {
            const std::int64_t along = alongX ? x : y, value = alongX ? y : x;
            const std::int64_t expected = mpfr.At(along);
            if ((along != t || value != expected) && ++failures <= 3) {
                ADD_FAILURE() << move << " at " << along << ": " << value << ", MPFR " << expected
                              << " at " << t;
            }
            if (HaveX87 && value != x87.At(along) && ++failures <= 3) {
                ADD_FAILURE() << move << " at " << along << ": " << value << ", the x87 "
                              << x87.At(along);
            }
            t += 3;
        },
        alongX ? walk : TAxisReach{}, alongX ? TAxisReach{} : walk);
    EXPECT_EQ(t, walk.Hi + 3) << move;
    return last - first + 1;
}

// Every segment from these origins to each point within 200 pixels: every slope with a walk
// length up to 200 (both directions), at the canvas and far out.
TEST(StrokeLineAgainstWitnesses, EverySegmentOfFans) {
    const int origins[][2] = {{638, 327}, {-3, 5}, {(1 << 30) - 5, -(1 << 30) + 9}};
    // A sample keeps every slope of walks up to its radius.
    const int radius = int(SearchSize("fan radius", 200, 64));
    for (const auto& origin : origins) {
        ForEveryMoveOfAFan(origin[0], origin[1], radius, [](int x1, int y1, int x2, int y2) {
            ExpectStampsFollowTheWitnesses(x1, y1, x2, y2, 1, WalkOf(x1, y1, x2, y2).Steps());
        });
        if (HasFailure()) return;
    }
}

TEST(StrokeLineAgainstWitnesses, SegmentsBetweenExtremes) {
    ForEveryMoveBetweenExtremes(ExpectStampsFollowTheWitnesses);
}

// Plays the hard steps through ForEachStamp, x-major or y-major, against the witnesses.
void ExpectHardStepsFollowTheWitnesses(unsigned seed, int count) {
    THardSteps hard(seed);
    for (int i = 0; i < count; ++i) {
        const auto [move, step] = hard.Next();
        const std::int64_t first = std::max<std::int64_t>(1, step - 2);
        const std::int64_t last = std::min(step + 2, move.Steps());
        // A walk along y needs the longer y: a diagonal walks along x.
        if (i % 2 || move.Length() == std::llabs(std::int64_t{move.m2} - move.m1)) {
            ExpectStampsFollowTheWitnesses(move.M1, move.m1, move.M2, move.m2, first, last);
        } else {
            ExpectStampsFollowTheWitnesses(move.m1, move.M1, move.m2, move.M2, first, last);
        }
        if (testing::Test::HasFailure()) return;
    }
}

TEST(StrokeLineAgainstWitnesses, HalvesAndNearHalves) {
    ExpectHardStepsFollowTheWitnesses(31, 200'000);
}

// Steps one part in 2 |dM| beside a half on moves longer than 2^31, found by a search over
// near-half steps at the extremes of int: the line's roundings carry v across the half, though the
// bound of their error opens a window of only 1 there. Each as (M1, m1) -> (M2, m2) along x, the
// step t and the value MPFR and the x87 give there.
TEST(StrokeLineAgainstWitnesses, StepsBesideAHalfAtTheExtremesOfInt) {
    struct Case {
        int M1, m1, M2, m2;
        std::int64_t t, value;
    } cases[] = {
        {1213470308, -565473782, -1046368391, -2147483648, -977347403, -2099165206},
        {702948465, 26098511, -1987356388, 1716171893, -1880123986, 1648807546},
        {797387055, 34241430, -1902957958, 1594715707, -1867305454, 1574112852},
        {-1195179165, -533490828, 1088170108, -1978371055, 1059850890, -1960450942},
        {-907346694, -166907703, 1652306431, 1521890555, 1631494845, 1508159566},
        {-1265256474, 489225144, 1151241175, 1831207711, 1041326667, 1770167572},
        {-1155316881, -456009061, 1193031586, -1968144400, 1172886222, -1955172510},
        {889467338, -120778937, -1817665823, -1483089225, -1720831025, -1434359062},
        {1325769215, -84929775, -958303754, -1914083743, -922331396, -1885276002},
        {666916131, -245839667, -1977742022, -1569254253, -1966141442, -1563449202},
        {-716651291, 797695308, 1700240952, 2064437086, 1542286105, 1981649778},
        {1089171659, -289141768, -1228551864, -2046325444, -897703710, -1795492690},
        {-830020368, 236205160, 1853337407, 1639824466, 1729618359, 1575109114},
        {-888413831, 559672206, 1542744132, 2011240013, 1015536925, 1696461204},
        {1209390117, -296047974, -1182910282, -1996054044, -902318413, -1796661074},
        {-1546303507, 217764886, 771267442, 1545220855, 769651076, 1544295034},
        {1296259062, 135692296, -1023442837, 1992779854, -826351441, 1834994072},
        {-583603708, -127690967, 2034299361, 1613619738, 1887285560, 1515832808},
        {852234291, -155190590, -1719875900, -1787053049, -1698641723, -1773581132},
        {-1262007970, 159740728, 1143049305, 1911436611, 1043822666, 1839166026},
        {966371216, 69350592, -1798048835, 1458739934, -1211595602, 1163990274},
        {-766418948, 733966601, 1695309161, 2073991151, 1320399166, 1869911506},
        {-1245674952, -37181651, 1030465901, -1995921796, 717494202, -1726593020},
        {1306170032, -249061584, -1121707707, -1813295986, -1111200414, -1806526342},
    };
    for (const Case& c : cases) {
        const TMove move{c.M1, c.m1, c.M2, c.m2};
        ASSERT_GE(move.Length(), std::int64_t{1} << 31);
        ASSERT_EQ((c.t - move.Start()) % 3, 0) << move;
        EXPECT_EQ(TMpfrLine(c.M1, c.m1, c.M2, c.m2).At(c.t), c.value) << move;
        if (HaveX87) {
            EXPECT_EQ(TX87Line(c.M1, c.m1, c.M2, c.m2).At(c.t), c.value) << move;
        }
        const std::int64_t step = (c.t - move.Start()) / 3;
        EXPECT_EQ(TExtendedLine(c.M1, c.m1, c.M2, c.m2).RoundedAt(c.t), c.value) << move;
        std::vector<std::pair<std::int64_t, std::int64_t>> stamps;
        ForEachStamp(
            c.M1, c.m1, c.M2, c.m2,
            [&](std::int64_t x, std::int64_t y) { stamps.emplace_back(x, y); },
            TAxisReach{c.t, c.t});
        EXPECT_EQ(stamps, (std::vector<std::pair<std::int64_t, std::int64_t>>{{c.t, c.value}}))
            << move << " step " << step;
        ExpectStampsFollowTheWitnesses(c.M1, c.m1, c.M2, c.m2, std::max<std::int64_t>(1, step - 2),
                                       std::min(step + 2, move.Steps()));
    }
}

// The long run, a test of its own: millions of hard steps, and random segments walked whole.
TEST(StrokeLineAgainstWitnesses, MillionsOfHardSegments) {
    ExpectHardStepsFollowTheWitnesses(41, int(SearchSize("hard steps", 4'000'000, 200'000)));
    std::mt19937_64 random(42);
    const std::int64_t segments = SearchSize("random segments", 200'000, 2'500);
    for (int i = 0; i < segments && !HasFailure(); ++i) {
        const std::int64_t scale = i % 2 ? 5000 : std::int64_t{1} << (10 + random() % 21);
        auto coordinate = [&] { return int(std::int64_t(random() % (2 * scale + 1)) - scale); };
        const int x1 = coordinate(), y1 = coordinate();
        const int x2 = i % 4 < 2 ? coordinate() : x1 + int(random() % 601) - 300;
        const int y2 = i % 4 < 2 ? coordinate() : y1 + int(random() % 601) - 300;
        const TMove move = WalkOf(x1, y1, x2, y2);
        if (move.Length() == 0) continue;
        const std::int64_t steps = std::min<std::int64_t>(move.Steps(), 3000);
        ExpectStampsFollowTheWitnesses(x1, y1, x2, y2, 1, steps);
    }
}

}  // namespace
