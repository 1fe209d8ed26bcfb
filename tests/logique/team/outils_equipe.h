/*
 * Provides a shared fixture and helpers for the team tests. Each test gets its own directory under
 * the system temporary path, emptied before the test and removed after it. Sample files are
 * located under the KRT_DONNEES root defined at build time.
 */
#pragma once
// Outils des tests d'équipe : un dossier temporaire et les fichiers de tests/donnees/equipes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "texte/fichiers.h"
#include "texte/grille.h"
#include "texte/lignes.h"

namespace krt::test {

class TDossierTemporaire : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite and test names make the directory unique per test. Removing it first clears
        // leftovers from a run that stopped before TearDown.
        dossier_ = std::filesystem::temp_directory_path() /
                   (std::string("krt_equipe_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
    }
    void TearDown() override { std::filesystem::remove_all(dossier_); }
    std::string Chemin(const std::string& nom) const { return (dossier_ / nom).string(); }

    std::filesystem::path dossier_;
};

inline std::string Donnee(const std::string& nom) { return std::string(KRT_DONNEES) + "/equipes/" + nom; }
inline TLignes LignesDonnee(const std::string& nom) { return LireLignesFichier(Donnee(nom)); }

// Rangée r de la grille, colonnes 0 à la dernière.
inline std::vector<std::string> Rangee(const TGrille& g, int r) {
    std::vector<std::string> v;
    for (int c = 0; c < g.NbColonnes(); ++c) v.push_back(g.Lire(c, r));
    return v;
}

}  // namespace krt::test
