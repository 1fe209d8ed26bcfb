/*
 * Gives each test its own temporary directory, plus a file access that forwards every call to the
 * real disk but throws EEntreeSortie at one chosen step. TAccesEnPanne wraps each stream it
 * creates in TFlux, so writing, flushing and closing can fail as well as reading, creating,
 * renaming and syncing the directory. Both the access and its streams read the same failure step
 * and write counter. The access also records the paths it created and deleted, so a test can check
 * that no draft was left behind.
 */
#pragma once
// Outils des tests de fichiers : un dossier temporaire propre à chaque test, et un
// accès aux fichiers qui passe au disque réel mais échoue à l'étape choisie (les
// tests tournent parfois en root, où les droits n'empêchent aucune écriture).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt::essai {

class TDossierTemporaire {
public:
    TDossierTemporaire() {
        std::string modele = (std::filesystem::temp_directory_path() / "krt-essai-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the directory, so
        // the buffer must stay writable.
        if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp");
        chemin_ = modele;
    }
    ~TDossierTemporaire() {
        std::error_code e;
        // Owner rights are restored first so that remove_all can still enter a directory a test
        // has locked; the error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, e);
        std::filesystem::remove_all(chemin_, e);
    }
    TDossierTemporaire(const TDossierTemporaire&) = delete;
    TDossierTemporaire& operator=(const TDossierTemporaire&) = delete;

    // Dossier avec son "/" final, comme RepIni.
    std::string Dossier() const { return chemin_.string() + "/"; }
    std::string Chemin(const std::string& nom) const { return Dossier() + nom; }

    void Ecrire(const std::string& nom, const std::string& octets) const {
        // The file is truncated, so a shorter rewrite leaves no old tail behind.
        std::ofstream f(Chemin(nom), std::ios::binary | std::ios::trunc);
        f << octets;
    }
    std::string Lire(const std::string& nom) const {
        std::ifstream f(Chemin(nom), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    bool Existe(const std::string& nom) const { return std::filesystem::exists(Chemin(nom)); }
    // Noms des fichiers présents, triés.
    std::vector<std::string> Contenu() const {
        std::vector<std::string> noms;
        // Only the top level is listed; sorting makes comparisons independent of the directory's
        // order.
        for (const auto& e : std::filesystem::directory_iterator(chemin_))
            noms.push_back(e.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }

private:
    std::filesystem::path chemin_;
};

// Aucune matches no step, so nothing fails.
enum class TEtape { Aucune, Lire, Creer, Ecrire, Vider, Fermer, Renommer };

// Passe au disque réel, sauf à l'étape `panne` qui lève EEntreeSortie. Pour l'écriture,
// les `ecrituresReussies` premières passent (le brouillon est alors à moitié écrit).
class TAccesEnPanne : public TAccesFichiers {
public:
    explicit TAccesEnPanne(TEtape panne, int ecrituresReussies = 0)
        : panne_(panne), ecrituresReussies_(ecrituresReussies) {}

    std::vector<std::string> Crees;
    std::vector<std::string> Supprimes;

    std::string Lire(const std::string& chemin) override {
        Echouer(TEtape::Lire);
        return AccesDisque().Lire(chemin);
    }
    // Existe and ViderDossier have no step and never fail.
    bool Existe(const std::string& chemin) override { return AccesDisque().Existe(chemin); }
    std::unique_ptr<TFluxEcriture> CreerUnique(const std::string& dossier, const std::string& debut,
                                               const std::string& fin, std::string& chemin) override {
        Echouer(TEtape::Creer);
        auto vrai = AccesDisque().CreerUnique(dossier, debut, fin, chemin);
        // The path is recorded only after the real creation has filled it, so a failed creation
        // records nothing.
        Crees.push_back(chemin);
        return std::make_unique<TFlux>(*this, std::move(vrai));
    }
    void Renommer(const std::string& de, const std::string& vers) override {
        Echouer(TEtape::Renommer);
        AccesDisque().Renommer(de, vers);
    }
    bool Supprimer(const std::string& chemin) override {
        // The path is recorded before the real deletion, even if that deletion fails.
        Supprimes.push_back(chemin);
        return AccesDisque().Supprimer(chemin);
    }
    void RendreDurables(const std::string& dossier) override {
        // This shares the Vider step with TFlux::Vider, so whichever of the two comes first
        // throws.
        Echouer(TEtape::Vider);
        AccesDisque().RendreDurables(dossier);
    }
    void ViderDossier(const std::string& dossier) override { AccesDisque().ViderDossier(dossier); }

private:
    class TFlux : public TFluxEcriture {
    public:
        TFlux(TAccesEnPanne& acces, std::unique_ptr<TFluxEcriture> vrai) : acces_(acces), vrai_(std::move(vrai)) {}
        void Ecrire(std::string_view octets) override {
            // The post-decrement uses one counter per access, shared by all its streams. With
            // ecrituresReussies_ = 2, the first two writes pass and the third and every later one
            // throw.
            if (acces_.panne_ == TEtape::Ecrire && acces_.ecrituresReussies_-- <= 0)
                throw EEntreeSortie("panne d'écriture");
            vrai_->Ecrire(octets);
        }
        void Vider() override {
            acces_.Echouer(TEtape::Vider);
            vrai_->Vider();
        }
        void Fermer() override {
            // The real file is closed before the failure is raised, so the caller sees an error
            // although the bytes are on disk.
            vrai_->Fermer();
            acces_.Echouer(TEtape::Fermer);
        }

    private:
        // The stream holds a reference, so it must not outlive its TAccesEnPanne.
        TAccesEnPanne& acces_;
        std::unique_ptr<TFluxEcriture> vrai_;
    };

    void Echouer(TEtape etape) const {
        if (panne_ == etape) throw EEntreeSortie("panne");
    }

    TEtape panne_;
    int ecrituresReussies_;
};

}  // namespace krt::essai
