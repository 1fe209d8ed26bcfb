// Le travail réparti sur plusieurs fils : chaque indice fait une fois et une seule, quel que
// soit le nombre de fils ; une exception revient au fil appelant. (Un fil que le système
// refuse : voir le relevé sous nobody limité à un processus.)
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "plateforme/fils.h"

namespace krt {
namespace {

TEST(PourChaque, ChaqueIndiceUneFois) {
    const struct {
        std::size_t n;
        unsigned fils;
    } cas[] = {{0, 4}, {1, 4}, {5, 1}, {3, 16}, {1000, 4}, {7, 0}};
    for (const auto& c : cas) {
        std::vector<std::atomic<int>> faits(c.n);
        PourChaque(c.n, c.fils, [&](std::size_t i) { ++faits[i]; });
        for (std::size_t i = 0; i < c.n; ++i)
            EXPECT_EQ(faits[i].load(), 1) << c.n << " sur " << c.fils << " : " << i;
    }
    EXPECT_GE(FilsDisponibles(4), 1u);
    EXPECT_LE(FilsDisponibles(4), 4u);
    EXPECT_EQ(FilsDisponibles(0), 1u);
}

TEST(PourChaque, UneExceptionRevientAuFilAppelant) {
    std::atomic<int> faits{0};
    EXPECT_THROW(PourChaque(500, 4,
                            [&](std::size_t i) {
                                if (i == 250) throw std::runtime_error("message illisible");
                                ++faits;
                            }),
                 std::runtime_error);
    EXPECT_LT(faits.load(), 500);
}

}  // namespace
}  // namespace krt
