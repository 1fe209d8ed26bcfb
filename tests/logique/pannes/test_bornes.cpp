// Chaque lecteur garde un temps et une mémoire bornés sur les deux formes qui piègent un
// lecteur naïf : une ligne d'un million de virgules, et un numéro de section énorme
// ("[Joueur_2000000000]") qui ne doit commander aucune allocation. Les lecteurs passent
// par les cibles de fuzzing, qui contrôlent aussi leurs invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "fuzz/cibles.h"
#include "orders/eqmatch.h"
#include "team/affichage.h"
#include "team/bsn.h"
#include "team/lectureverif.h"
#include "team/saisie.h"
#include "texte/erreurs.h"
#include "texte/grille.h"
#include "texte/lignes.h"

using namespace krt;

namespace {

namespace fs = std::filesystem;

const std::string kMillionDeVirgules(1'000'000, ',');

std::string Lire(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// La première graine de la cible (fichier du dépôt qu'elle sait lire), ou rien.
std::string PremiereGraine(std::string_view cible) {
    std::vector<fs::path> fichiers;
    const fs::path dossier = fs::path(KRT_GRAINES) / cible;
    if (fs::is_directory(dossier))
        for (const auto& e : fs::directory_iterator(dossier)) fichiers.push_back(e.path());
    std::sort(fichiers.begin(), fichiers.end());
    return fichiers.empty() ? std::string() : Lire(fichiers.front());
}

// Sorte d'une ligne : sa clé (avant "=") ou, sans "=", le texte avant le premier chiffre.
std::string Sorte(const std::string& ligne) {
    const std::size_t egal = ligne.find('=');
    if (egal != std::string::npos) return ligne.substr(0, egal);
    return ligne.substr(0, ligne.find_first_of("0123456789"));
}

// Pour chaque sorte de ligne de la graine, la graine dont la première ligne de cette sorte
// est suivie d'un million de virgules : chaque lecteur les rencontre là où il lit des valeurs.
std::vector<std::string> AvecVirgules(const std::string& octets) {
    const TLignes lignes = DecouperLignes(octets);
    std::vector<std::string> variantes;
    std::set<std::string> vues;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (!vues.insert(Sorte(lignes[i])).second) continue;
        TLignes v = lignes;
        v[i] += kMillionDeVirgules;
        variantes.push_back(JoindreLignes(v));
    }
    return variantes;
}

// Chaque numéro de section porté à 2000000000, et une section de ce numéro ajoutée.
std::string AvecSectionEnorme(const std::string& octets) {
    static const std::regex kSection(R"(\[Joueur_[0-9]+\])");
    return std::regex_replace(octets, kSection, "[Joueur_2000000000]") +
           "[Joueur_2000000000]\r\njoueur=Nom,GB\r\ncompetence=1,2,3\r\nPosition_Jeu=1\r\n";
}

// Chaque forme sur chaque cible, chaque entrée en moins de quelques secondes (sanitizers
// et machine chargée compris) : un lecteur quadratique sur un million d'octets y passerait des heures.
TEST(Bornes, ChaqueLecteurResteBorneSurLesFormesPieges) {
    for (const auto& c : fuzz::Cibles()) {
        std::vector<std::string> entrees{kMillionDeVirgules, "[Joueur_2000000000]\r\n" + kMillionDeVirgules};
        const std::string graine = PremiereGraine(c.Nom);
        for (auto& v : AvecVirgules(graine)) entrees.push_back(std::move(v));
        entrees.push_back(AvecSectionEnorme(graine));
        for (std::size_t i = 0; i < entrees.size(); ++i) {
            const auto debut = std::chrono::steady_clock::now();
            c.Cible(entrees[i]);
            const auto duree = std::chrono::steady_clock::now() - debut;
            EXPECT_LT(duree, std::chrono::seconds(5)) << c.Nom << ", entrée " << i;
        }
    }
}

// La taille de ce que chaque lecteur de fichier équipe alloue ne suit pas le numéro de section.
TEST(Bornes, NumeroDeSectionEnormeNAlloueRien) {
    const TLignes lignes = DecouperLignes(
        "[GENERAL]\r\nNom_Champ=D1\r\nNom_Equipe=E\r\nNumero_Equipe=7\r\nNom_Joueur=M\r\n"
        "Adresse_email=m@x\r\nNom_Stade=S\r\n[CLUB]\r\nArgent_caisse=1\r\nPoints_victoire=2\r\n"
        "Points_motivation=3\r\nDivision=1\r\nDerniere_journee=0\r\nAvant_derniere_journee=0\r\n"
        "[Joueur_2000000000]\r\njoueur=Nom,GB\r\ncompetence=1,2,0,0,0,0,0\r\nPosition_Jeu=1,0,0,0,0,0,0\r\n");
    // Visionneuse et éditeur : la grille est bornée ; la section sans rangée est sautée.
    EXPECT_LE(NombreJoueursAffiches(lignes), kJoueursMax);
    EXPECT_LE(RangeesPourFichier(lignes), kJoueursMax);
    TGrille grille(kColonnesCompletes, 30);
    ChargeBSNLignes(lignes, grille);
    EXPECT_EQ(grille.NbRangees(), 30);
    // Vérification : refusée avec un message, rien n'est alloué ni rempli.
    TEqBSN entete;
    TTabJoueurBSN joueurs;
    try {
        LitEquipeVerif(lignes, "equipe.bsn", entete, joueurs);
        ADD_FAILURE() << "un numéro de section de deux milliards est accepté";
    } catch (const EFormat& e) {
        EXPECT_NE(std::string(e.what()).find("equipe.bsn"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(joueurs.empty());
}

}  // namespace
