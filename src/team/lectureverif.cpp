#include "team/lectureverif.h"

#include <array>
#include <span>

#include "team/textes.h"
#include "texte/champs.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"

namespace krt {

namespace bsn {

std::string SectionAbsente(std::string_view fichier, std::string_view section) {
    return Ansi("Fichier équipe ") + std::string(fichier) + Ansi(" : ligne ") + std::string(section) +
           Ansi(" introuvable");
}

std::string EnteteTronque(std::string_view fichier, std::string_view section) {
    return Ansi("Fichier équipe ") + std::string(fichier) + Ansi(" tronqué : il manque des lignes après ") +
           std::string(section);
}

std::string JoueurTronque(std::string_view fichier, std::string_view section) {
    return Ansi("Fichier équipe ") + std::string(fichier) + Ansi(" tronqué : joueur incomplet après ") +
           std::string(section);
}

std::string TropDeJoueurs(std::string_view fichier, long long numero, long long maximum) {
    return Ansi("Fichier équipe ") + std::string(fichier) + Ansi(" : numéro de joueur ") + IntToStr(numero) +
           Ansi(" trop grand (") + IntToStr(maximum) + Ansi(" au plus)");
}

}  // namespace bsn

namespace {

constexpr std::string_view kGeneral = bsn::kGeneral;
constexpr std::string_view kClub = bsn::kClub;

// Avance jusqu'à la première ligne qui contient `cle` ; false à la fin du fichier.
bool AllerA(TLecteurLignes& lecteur, std::string_view cle) {
    std::string ligne;
    while (lecteur.Suivante(ligne))
        if (Contient(ligne, cle)) return true;
    return false;
}

// Remplit `lignes` avec les lignes suivantes ; false si le fichier finit avant.
bool LireSuivantes(TLecteurLignes& lecteur, std::span<std::string> lignes) {
    for (auto& ligne : lignes)
        if (!lecteur.Suivante(ligne)) return false;
    return true;
}

// Une conversion qui échoue nomme le fichier et sa ligne (comptée depuis 1).
template <typename F>
auto SurLaLigne(const std::string& fichier, std::size_t ligne, F&& convertir) -> decltype(convertir()) {
    try {
        return convertir();
    } catch (EConversion& e) {
        e.Situer(fichier, ligne);
        throw;
    }
}

// Numéro dans le fichier de la première des `n` lignes que le lecteur vient de rendre.
std::size_t PremiereLue(const TLecteurLignes& lecteur, std::size_t n) { return lecteur.Position() - n + 1; }

std::string ValeurTexte(std::string_view ligne) { return std::string(ApresPremier(ligne, '=')); }

void LitGeneral(TLecteurLignes& lecteur, const std::string& nomFichier, TEqBSN& entete) {
    if (!AllerA(lecteur, kGeneral)) throw EFormat(bsn::SectionAbsente(nomFichier, kGeneral));
    std::array<std::string, 6> l;
    if (!LireSuivantes(lecteur, l)) throw EFormat(bsn::EnteteTronque(nomFichier, kGeneral));
    entete.Championnat = ValeurTexte(l[0]);
    entete.NomEquipe = ValeurTexte(l[1]);
    entete.NumeroEquipe = ValeurTexte(l[2]);
    entete.NomJoueur = ValeurTexte(l[3]);
    entete.Email = ValeurTexte(l[4]);
    entete.NomStade = ValeurTexte(l[5]);
}

void LitClub(TLecteurLignes& lecteur, const std::string& nomFichier, TEqBSN& entete) {
    if (!AllerA(lecteur, kClub)) throw EFormat(bsn::SectionAbsente(nomFichier, kClub));
    std::array<std::string, 6> l;
    if (!LireSuivantes(lecteur, l)) throw EFormat(bsn::EnteteTronque(nomFichier, kClub));
    const std::size_t premiere = PremiereLue(lecteur, l.size());
    const auto entier = [&](std::size_t i) {
        return SurLaLigne(nomFichier, premiere + i, [&] { return StrToInt(ApresPremier(l[i], '=')); });
    };
    entete.Argent = entier(0);
    entete.PointsVictoire = entier(1);
    entete.PointsMotivation = entier(2);
    entete.Division = entier(3);
    entete.DerniereJournee = entier(4);
    entete.AvantDerniereJournee = entier(5);
}

// Taille de la liste : le numéro de la dernière section après l'en-tête (0 sans section).
std::size_t NombreJoueurs(const TLecteurLignes& lecteur, const std::string& nomFichier) {
    const std::span<const std::string> reste = std::span(lecteur.Lignes()).subspan(lecteur.Position());
    const std::int32_t dernier = DernierNumeroJoueur(
        reste,
        [&](const TSectionJoueur& s) {
            return SurLaLigne(nomFichier, s.Ligne, [&] { return NumeroSectionJoueurVerif(s.Entete); });
        },
        lecteur.Position());
    if (dernier > kMaxJoueursVerif) throw EFormat(bsn::TropDeJoueurs(nomFichier, dernier, kMaxJoueursVerif));
    return dernier > 0 ? static_cast<std::size_t>(dernier) : 0;
}

// Valeurs entières après le "=" : une valeur vide vaut 0 ; quand les "," manquent,
// la dernière valeur remplit les champs restants.
std::array<std::int32_t, 7> ValeursJoueur(std::string_view ligne) {
    std::string_view reste = ApresPremier(ligne, '=');
    std::array<std::int32_t, 7> valeurs{};
    for (auto& v : valeurs) {
        const std::string_view texte = AvantVirgule(reste);
        v = texte.empty() ? 0 : StrToInt(texte);
        RetirerChamp(reste);
    }
    return valeurs;
}

// `premiere` : numéro dans le fichier de la ligne "joueur=".
TJoueurBSN LitJoueur(std::span<const std::string> l, const std::string& nomFichier, std::size_t premiere) {
    TJoueurBSN j;
    std::string_view nomPosition = ApresPremier(l[0], '=');
    j.Nom = Couper255(AvantVirgule(nomPosition));
    if (RetirerChamp(nomPosition)) j.Position = Couper255(nomPosition);
    const auto c = SurLaLigne(nomFichier, premiere + 1, [&] { return ValeursJoueur(l[1]); });
    j.Niveau = c[0], j.Age = c[1], j.Abs = c[2], j.PD = c[3], j.PF = c[4], j.Buts = c[5], j.Ancien = c[6];
    const auto p = SurLaLigne(nomFichier, premiere + 2, [&] { return ValeursJoueur(l[2]); });
    j.Matchs = p[0], j.St = p[1], j.GB = p[2], j.LB = p[3], j.DF = p[4], j.MT = p[5], j.AV = p[6];
    j.Selectionne = 0;
    return j;
}

// Chaque section remplit le joueur suivant de la liste, jamais au-delà de sa taille ; elle
// emporte les trois lignes suivantes, quelles qu'elles soient.
void LitJoueurs(const TLignes& lignes, const std::string& nomFichier, TTabJoueurBSN& joueurs) {
    std::size_t suivant = 0;
    ParcourirSectionsJoueurs(lignes, TLignesSection::TroisSuivantes, [&](const TSectionJoueur& s) {
        if (suivant >= joueurs.size()) return false;
        if (s.Lignes.size() < 3) throw EFormat(bsn::JoueurTronque(nomFichier, s.Entete));
        joueurs[suivant++] = LitJoueur(s.Lignes, nomFichier, s.Ligne + 1);
        return suivant < joueurs.size();
    });
}

}  // namespace

void LitEquipeVerif(TLignes lignes, const std::string& nomFichier, TEqBSN& entete, TTabJoueurBSN& joueurs) {
    TLecteurLignes lecteur(std::move(lignes));
    TEqBSN lu;
    LitGeneral(lecteur, nomFichier, lu);
    LitClub(lecteur, nomFichier, lu);
    TTabJoueurBSN liste(NombreJoueurs(lecteur, nomFichier));
    LitJoueurs(lecteur.Lignes(), nomFichier, liste);
    entete = std::move(lu);
    joueurs = std::move(liste);
}

}  // namespace krt
