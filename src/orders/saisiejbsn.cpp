#include "orders/saisiejbsn.h"

#include <algorithm>

#include "orders/historique.h"
#include "orders/recup.h"
#include "regles/fatigue.h"
#include "regles/messages.h"
#include "team/bsn.h"
#include "team/lectureverif.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "texte/lignes.h"

namespace krt {
namespace {

constexpr std::string_view kCleNomEquipe = "Nom_Equipe=";
constexpr std::string_view kCleNumeroEquipe = "Numero_Equipe";

// Texte à partir du n-ième caractère (compté depuis 1), vide au-delà de la fin.
std::string_view DepuisCaractere(std::string_view ligne, std::size_t n) {
    return n - 1 < ligne.size() ? ligne.substr(n - 1) : std::string_view{};
}

bool EstCodeLigne(std::string_view texte) {
    for (std::string_view code : {"GB", "LB", "DF", "MT", "AV"})
        if (texte == code) return true;
    return false;
}

std::vector<std::string> EnTetesEquipe() {
    return {"Num.", "Nom", "Pos.", "Niv.", "Age", "PF", "Buts", "St", "LB", "DF", "MT", "AV"};
}

}  // namespace

std::string TexteAbs() { return "Abs"; }

TEquipeSaisie EquipeSaisieLignes(const TLignes& lignes, const std::string& fichierEquipe) {
    // Les absences viennent de la liste de la vérification, dans l'ordre du fichier.
    TEqBSN entete;
    TTabJoueurBSN joueurs;
    LitEquipeVerif(lignes, fichierEquipe, entete, joueurs);

    TEquipeSaisie eq;
    std::string nom;
    for (const std::string& ligne : lignes) {
        if (Contient(ligne, kCleNomEquipe)) nom = std::string(DepuisCaractere(ligne, 12));
        if (Contient(ligne, kCleNumeroEquipe)) {
            eq.Nom = nom;
            eq.Numero = std::string(DepuisCaractere(ligne, 15));
            eq.Titre = eq.Nom + " - " + eq.Numero;
        }
    }
    std::int32_t n =
        DernierNumeroJoueur(lignes, [](const TSectionJoueur& s) { return NumeroSectionJoueur(s.Entete); });
    // Un numéro absurde ne doit pas créer des millions de rangées.
    n = std::clamp<std::int32_t>(n, 0, kJoueursMax);

    eq.Grille = TGrille(kColonnesReduites, n + 1);
    const auto entetes = EnTetesEquipe();
    for (int c = 0; c < kColonnesReduites; ++c) eq.Grille.Ecrire(c, 0, entetes[static_cast<std::size_t>(c)]);
    ChargeBSNLignes(lignes, eq.Grille);

    const auto avecJoueur = std::min<std::size_t>(static_cast<std::size_t>(n), joueurs.size());
    for (std::size_t i = 1; i <= avecJoueur; ++i) {
        const int rangee = static_cast<int>(i);
        if (joueurs[i - 1].Abs != 0)
            eq.Grille.Ecrire(kColNiv, rangee, TexteAbs());
        else
            eq.Disponibles.push_back(eq.Grille.Lire(kColNom, rangee));
    }
    return eq;
}

TEquipeSaisie ChargerEquipeSaisie(const std::string& fichierEquipe) {
    return DansFichier(fichierEquipe,
                       [&] { return EquipeSaisieLignes(LireLignesFichier(fichierEquipe), fichierEquipe); });
}

std::string CodePosition(std::string_view texte) {
    if (texte.size() == 1) {
        switch (texte[0]) {
            case 'g':
            case 'G':
                return "GB";
            case 'l':
            case 'L':
                return "LB";
            case 'd':
            case 'D':
                return "DF";
            case 'm':
            case 'M':
                return "MT";
            case 'a':
            case 'A':
                return "AV";
            default:
                return {};
        }
    }
    if (texte.size() != 2) return {};
    // Un code entier, dans n'importe quelle casse, est ce code.
    std::string majuscules(texte);
    for (char& c : majuscules)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return EstCodeLigne(majuscules) ? majuscules : std::string(texte);
}

bool AttendreSuitePosition(std::string_view texte) { return texte.size() == 1 && CodePosition(texte).empty(); }

std::string PositionTapee(std::string_view texte) {
    if (texte.size() == 3 && CodePosition(texte.substr(0, 1)) == texte.substr(0, 2)) {
        // Seul un code connu : "AVx" (a puis x) reste trois caractères, effacés.
        const std::string code = CodePosition(std::string{texte[0], texte[2]});
        if (EstCodeLigne(code)) return code;
    }
    return CodePosition(texte);
}

std::int32_t NumeroJoueur(std::string_view numJou) {
    return StrToInt(numJou.size() > 7 ? numJou.substr(7, 2) : std::string_view{});
}

std::string TexteNumJou(std::int32_t k) { return "Joueur " + IntToStr(k); }

std::string NumJouSuivant(std::int32_t k) {
    return static_cast<std::int64_t>(k) + 1 > kRangeesSelection ? TexteNumJou(kRangeesSelection)
                                                                : TexteNumJou(k + 1);
}

std::string NumJouPrecedent(std::int32_t k) {
    return static_cast<std::int64_t>(k) - 1 < 1 ? TexteNumJou(1) : TexteNumJou(k - 1);
}

std::optional<TJoueurOrdre> JoueurDeLEquipe(const TGrille& equipe, std::string_view nom) {
    for (int r = 1; r < equipe.NbRangees(); ++r)
        if (equipe.Lire(kColNom, r) == nom)
            return TJoueurOrdre{std::string(nom), equipe.Lire(kColPos, r).substr(0, 2), equipe.Lire(kColNiv, r)};
    return std::nullopt;
}

std::string MessageJoueurInconnu(std::int32_t k) { return MessageErreur(CodeErreur::Inconnu, k); }

bool Indisponible(const TGrille& equipe, int rangee) { return equipe.Lire(kColNiv, rangee) == TexteAbs(); }

TTransfert Transfert(const TParametres& parametres, const TGrille& equipe, int rangee, std::string_view posListe) {
    TJoueurBSN j;
    j.Position = Couper255(equipe.Lire(kColPos, rangee));
    j.Niveau = StrToInt(equipe.Lire(kColNiv, rangee));
    j.Age = StrToInt(equipe.Lire(kColAge, rangee));
    j.PF = StrToInt(equipe.Lire(kColPF, rangee));
    std::int64_t niveau = NiveauFatigue(parametres, j);
    TTransfert t;
    // Une case dont la position n'est pas l'une des siennes : il prend la sienne (un libéro
    // joue aussi en défense).
    const bool sienne =
        !posListe.empty() && (Contient(j.Position, posListe) || (posListe == "DF" && Contient(j.Position, "LB")));
    t.Pos = sienne ? std::string(posListe) : j.Position.substr(0, 2);
    t.Niv = IntToStr(niveau);
    return t;
}

std::string NomDuTitre(std::string_view titre) {
    const auto p = titre.find(" - ");
    return std::string(p == std::string_view::npos ? titre : titre.substr(0, p));
}

std::string NumeroDuTitre(std::string_view titre) {
    const auto p = titre.find("- ");
    return p == std::string_view::npos ? std::string{} : std::string(titre.substr(p + 2));
}

std::string NomFichierOrdres(const TParametres& p, const std::string& numero) {
    const std::string nom = DonneNom(p, numero);
    if (!NumeroEquipeSur(numero) || !NomDeFichierPossible(nom))
        throw EFormat(Ansi("Le numéro d'équipe \"") + TexteLisible(numero) +
                      Ansi("\" ne peut pas servir de nom de fichier : les ordres n'ont pas été enregistrés."));
    return nom;
}

std::string FichierOrdresDuTitre(const TParametres& p, std::string_view titre, const std::string& dossier) {
    return dossier + NomFichierOrdres(p, NumeroDuTitre(titre));
}

TOrdres OrdresSaisis(std::string_view titre, const TSaisieValeurs& saisie) {
    return OrdresSaisis(NomDuTitre(titre), NumeroDuTitre(titre), saisie);
}

TOrdres OrdresSaisis(const std::string& nom, const std::string& numero, const TSaisieValeurs& saisie) {
    TOrdres o;
    o.NomEquipe = nom;
    o.NumeroEquipe = numero;
    o.Terrain = saisie.Domicile ? kDomicile : kExterieur;
    o.Style = saisie.HorsJeu ? kHorsJeu : kSansHorsJeu;
    for (int l = kDF; l <= kAV; ++l) {
        o.Domicile[static_cast<std::size_t>(l - kDF)] = saisie.AvDomicile[static_cast<std::size_t>(l)];
        o.Motivation[static_cast<std::size_t>(l - kDF)] = saisie.Motivation[static_cast<std::size_t>(l)];
    }
    o.JeuDur = saisie.JeuDur;
    o.Penalty = saisie.Penalty;
    for (std::size_t i = 0; i < o.Joueurs.size(); ++i)
        o.Joueurs[i] = {saisie.Rangees[i].Nom, saisie.Rangees[i].Pos, saisie.Rangees[i].Niv};
    return o;
}

namespace {

bool MemesValeurs(const TSaisieValeurs& a, const TSaisieValeurs& b) {
    for (std::size_t i = 0; i < a.Rangees.size(); ++i) {
        const TRangeeSaisie &x = a.Rangees[i], &y = b.Rangees[i];
        if (x.Pos != y.Pos || x.Nom != y.Nom || x.Niv != y.Niv) return false;
    }
    return a.FichierEquipe == b.FichierEquipe && a.Domicile == b.Domicile && a.HorsJeu == b.HorsJeu &&
           a.JeuDur == b.JeuDur && a.AvDomicile == b.AvDomicile && a.Motivation == b.Motivation &&
           a.Penalty == b.Penalty;
}

bool RangeeValide(int rangee) { return rangee >= 0 && rangee < kRangeesSelection; }

}  // namespace

void TModeleSaisie::ChargerEquipe(const std::string& fichierEquipe, TEquipeSaisie equipe) {
    equipe_ = std::move(equipe);
    saisie_.FichierEquipe = fichierEquipe;
    reference_ = saisie_;
}

void TModeleSaisie::ChargerOrdres(const TOrdresRelus& o) {
    if (o.Terrain) ChoisirTerrain(*o.Terrain == kDomicile);
    if (o.Style) ChoisirStyle(*o.Style == kHorsJeu);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t l = i + static_cast<std::size_t>(kDF);
        if (o.Domicile) saisie_.AvDomicile[l] = (*o.Domicile)[i];
        if (o.Motivation) saisie_.Motivation[l] = (*o.Motivation)[i];
    }
    if (o.JeuDur) saisie_.JeuDur = *o.JeuDur;
    if (o.Penalty) saisie_.Penalty = *o.Penalty;
    for (std::size_t r = 0; r < o.Joueurs.size(); ++r)
        if (const auto& j = o.Joueurs[r]) saisie_.Rangees[r] = {j->Pos, j->Nom, j->Niv};
    // Des ordres relus ne sont pas un travail à perdre.
    reference_ = saisie_;
}

void TModeleSaisie::EcrireCase(int rangee, TColonneListe colonne, std::string_view texte) {
    if (!RangeeValide(rangee)) return;
    TRangeeSaisie& r = saisie_.Rangees[static_cast<std::size_t>(rangee)];
    switch (colonne) {
        case kListePos:
            r.Pos = CodePosition(texte);
            break;
        case kListeNom:
            r.Nom = std::string(texte);
            break;
        case kListeNiv:
            r.Niv = std::string(texte);
            break;
    }
}

void TModeleSaisie::ChoisirTerrain(bool domicile) {
    saisie_.Domicile = domicile;
    // choixdom : à l'extérieur, pas de points de domicile.
    if (!domicile)
        // Un std::string déplacé : l'affectation d'un const char* donne un faux avertissement à GCC 12 -O3.
        for (int l = kDF; l <= kAV; ++l) saisie_.AvDomicile[static_cast<std::size_t>(l)] = std::string("0");
}

void TModeleSaisie::ChoisirStyle(bool horsJeu) { saisie_.HorsJeu = horsJeu; }

void TModeleSaisie::EcrirePoints(TGenrePoints genre, int ligne, std::string_view texte) {
    if (ligne < kGB || ligne > kAV) return;
    const auto l = static_cast<std::size_t>(ligne);
    switch (genre) {
        case TGenrePoints::JeuDur:
            saisie_.JeuDur[l] = std::string(texte);
            break;
        case TGenrePoints::Domicile:
            if (ligne >= kDF) saisie_.AvDomicile[l] = std::string(texte);
            break;
        case TGenrePoints::Motivation:
            if (ligne >= kDF) saisie_.Motivation[l] = std::string(texte);
            break;
    }
}

void TModeleSaisie::EcrirePenalty(std::string_view nom) { saisie_.Penalty = std::string(nom); }

void TModeleSaisie::ChoisirTireur(int rangeeEquipe) {
    if (rangeeEquipe >= 1 && rangeeEquipe < equipe_.Grille.NbRangees())
        saisie_.Penalty = equipe_.Grille.Lire(kColNom, rangeeEquipe);
}

std::optional<std::string> TModeleSaisie::Transferer(const TParametres& p, int rangeeEquipe, int rangee) {
    if (!RangeeValide(rangee) || rangeeEquipe < 1 || rangeeEquipe >= equipe_.Grille.NbRangees())
        return std::nullopt;
    if (Indisponible(equipe_.Grille, rangeeEquipe)) return std::string("Joueur actuellement indisponible !");
    TRangeeSaisie& r = saisie_.Rangees[static_cast<std::size_t>(rangee)];
    r.Nom = equipe_.Grille.Lire(kColNom, rangeeEquipe);
    // Un niveau illisible arrête le transfert : le nom reste, comme dans la grille.
    const TTransfert t = krt::Transfert(p, equipe_.Grille, rangeeEquipe, r.Pos);
    r.Pos = t.Pos;
    r.Niv = t.Niv;
    return std::nullopt;
}

std::optional<std::string> TModeleSaisie::ValiderJoueur(std::int32_t k, std::string_view nom) {
    if (nom.empty() || k < 1 || k > kRangeesSelection) return std::nullopt;
    const auto joueur = JoueurDeLEquipe(equipe_.Grille, nom);
    if (!joueur) return MessageJoueurInconnu(k);
    saisie_.Rangees[static_cast<std::size_t>(k - 1)] = {joueur->Pos, joueur->Nom, joueur->Niv};
    return std::nullopt;
}

void TModeleSaisie::Raz() {
    for (TRangeeSaisie& r : saisie_.Rangees) r = {};
    saisie_.JeuDur.fill("0");
    saisie_.AvDomicile.fill("0");
    saisie_.Motivation.fill("0");
    saisie_.Penalty.clear();
    erreurs_.clear();
    arret_ = false;
}

TResultatValeurs TModeleSaisie::Calculer(const TParametres& p) {
    erreurs_.clear();
    total_.clear();
    arret_ = false;
    TResultatValeurs r = Valeurs(p, saisie_);
    for (std::size_t i = 0; i < saisie_.Rangees.size(); ++i) saisie_.Rangees[i].Niv = r.Niveaux[i];
    if (r.Arret) {
        arret_ = true;
        return r;
    }
    total_ = r.Total;
    erreurs_ = r.Erreurs;
    return r;
}

std::string TModeleSaisie::NomFichier(const TParametres& p) const { return NomFichierOrdres(p, equipe_.Numero); }

TFichierOrdres TModeleSaisie::Fichier(const TParametres& p) const {
    return LignesOrdres(OrdresSaisis(equipe_.Nom, equipe_.Numero, saisie_), p);
}

std::string TModeleSaisie::Sauver(const TParametres& p, const std::string& dossier) {
    const std::string nom = NomFichier(p);
    const TFichierOrdres f = Fichier(p);
    EcrireOrdres(dossier, nom, JoindreLignes(f.Lignes), TOrigine{TGenreOrigine::Saisie, {}, 0},
                 TSiDifferent::Remplacer);
    reference_ = saisie_;
    return f.Avertissement;
}

bool TModeleSaisie::Modifie() const { return !MemesValeurs(saisie_, reference_); }

}  // namespace krt
