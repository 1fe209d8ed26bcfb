#pragma once
// Outils des tests de la vérification : une équipe et des ordres corrects construits
// en mémoire, et un dossier temporaire pour les tests qui passent par le disque.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "orders/eqmatch.h"
#include "team/bsn.h"
#include "texte/cp1252.h"

namespace krt::test_verif {

inline TJoueurBSN Joueur(const std::string& nom, const std::string& position, int niveau = 5, int abs = 0) {
    TJoueurBSN j;
    j.Nom = nom;
    j.Position = position;
    j.Niveau = niveau;
    j.Abs = abs;
    return j;
}

struct TCasEquipe {
    TEqMatch Ordres;
    TEqBSN Entete;
    TTabJoueurBSN Joueurs;

    TJoueurBSN& Place(int s) { return Ordres.Equipe.Joueurs[static_cast<std::size_t>(s)]; }
    void Ordonner(int s, const std::string& nom, const std::string& position, int niveau = 5) {
        Place(s).Nom = nom;
        Place(s).Position = position;
        Place(s).Niveau = niveau;
    }
};

// Onze joueurs connus et disponibles, déjà dans l'ordre des lignes :
// G en GB, D1 à D4 en DF, M1 à M3 en MT, A1 à A3 en AV, tous de niveau 5 ; tireur A1.
inline TCasEquipe EquipeCorrecte() {
    TCasEquipe c;
    c.Entete.NomEquipe = "Les Essais";
    c.Entete.PointsMotivation = 30;
    const std::vector<std::pair<std::string, std::string>> onze = {
        {"G", "GB"},  {"D1", "DF"}, {"D2", "DF"}, {"D3", "DF"}, {"D4", "DF"}, {"M1", "MT"},
        {"M2", "MT"}, {"M3", "MT"}, {"A1", "AV"}, {"A2", "AV"}, {"A3", "AV"}};
    int s = 1;
    for (const auto& [nom, position] : onze) {
        c.Joueurs.push_back(Joueur(nom, position));
        c.Ordonner(s++, nom, position);
    }
    c.Ordres.Penalty.Nom = "A1";
    return c;
}

// Dossier temporaire propre à un test, effacé à la fin.
class TDossierTemp {
public:
    TDossierTemp() {
        static int compteur = 0;
        chemin_ = std::filesystem::temp_directory_path() /
                  ("krt-verif-" + std::to_string(::getpid()) + "-" + std::to_string(++compteur));
        std::filesystem::create_directories(chemin_);
    }
    ~TDossierTemp() {
        std::error_code ec;
        std::filesystem::remove_all(chemin_, ec);
    }
    TDossierTemp(const TDossierTemp&) = delete;
    TDossierTemp& operator=(const TDossierTemp&) = delete;
    std::string Chemin(const std::string& nom = {}) const { return (chemin_ / nom).string(); }

private:
    std::filesystem::path chemin_;
};

}  // namespace krt::test_verif
