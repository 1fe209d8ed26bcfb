#include "config/ini.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "texte/champs.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

constexpr std::string_view kChamp = "[CHAMP]";
constexpr std::string_view kRep = "[REP]";
constexpr std::string_view kJournee = "[JOURNEE]";
constexpr std::string_view kFin = "[FIN]";
constexpr std::string_view kOrdres = "[ORDRES]";
constexpr std::string_view kFatigue = "[FATIGUE]";
constexpr std::string_view kArbitre = "00,\"Arbitre\"";
constexpr char kSeparateur = '/';

// Les messages de ce module, en octets Windows-1252.
std::string MessageSectionAbsente(std::string_view entete) {
    return Ansi("Section ") + std::string(entete) + Ansi(" absente de krt.ini : le fichier n'a pas été modifié");
}

std::string MessageSectionEtFinAbsentes(std::string_view entete) {
    return Ansi("Sections ") + std::string(entete) +
           Ansi(" et [FIN] absentes de krt.ini : le fichier n'a pas été modifié");
}

using TPosition = std::optional<std::size_t>;

// Première ligne égale à `entete` à partir de `debut`.
TPosition TrouverEgale(const TLignes& lignes, std::size_t debut, std::string_view entete) {
    for (std::size_t i = debut; i < lignes.size(); ++i)
        if (lignes[i] == entete) return i;
    return std::nullopt;
}

// Idem, mais abandonne à "[FIN]" : la recherche des lecteurs de la journée.
TPosition TrouverAvantFin(const TLignes& lignes, std::size_t debut, std::string_view entete) {
    for (std::size_t i = debut; i < lignes.size(); ++i) {
        if (lignes[i] == entete) return i;
        if (lignes[i] == kFin) return std::nullopt;
    }
    return std::nullopt;
}

// Première ligne qui contient `texte` à partir de `debut`.
TPosition TrouverContenant(const TLignes& lignes, std::size_t debut, std::string_view texte) {
    for (std::size_t i = debut; i < lignes.size(); ++i)
        if (Contient(lignes[i], texte)) return i;
    return std::nullopt;
}

// La ligne qui suit la position trouvée, si le fichier en a une.
std::optional<std::string> LigneApres(const TLignes& lignes, TPosition position) {
    if (!position || *position + 1 >= lignes.size()) return std::nullopt;
    return lignes[*position + 1];
}

// Un dossier vide reste vide (dossier courant) : un "/" seul viserait la racine.
std::string AvecSeparateur(const std::string& dossier) {
    if (dossier.empty() || dossier.back() == kSeparateur) return dossier;
    return dossier + kSeparateur;
}

// Les cinq champs de la ligne de la journée : chaque champ compte à sa virgule ;
// le texte après la dernière virgule et les champs au-delà du cinquième sont ignorés.
void LireLigneJournee(TParametres& p, std::string_view ligne) {
    std::string* const champs[] = {&p.TypeJournee, &p.NumJournee, &p.RepEquipes, &p.RepSauvegarde,
                                   &p.DerniereJournee};
    for (std::string* champ : champs) {
        const std::string_view valeur = AvantVirgule(ligne);
        if (!RetirerChamp(ligne)) return;
        *champ = valeur;
    }
}

void Copier(TLignes& sortie, const TLignes& lignes, std::size_t debut, std::size_t fin) {
    sortie.insert(sortie.end(), std::next(lignes.begin(), static_cast<std::ptrdiff_t>(debut)),
                  std::next(lignes.begin(), static_cast<std::ptrdiff_t>(fin)));
}

// Lecture, modification et réécriture sous un verrou sur krt.ini : deux bureaux ouverts
// passent l'un après l'autre, et chacun relit ce que l'autre vient d'écrire. krt.ini garde
// le codage dans lequel il a été lu (un éditeur UTF-8 continue de bien l'afficher).
template <class TModification>
void Reecrire(const std::string& chemin, const TModification& modifier) {
    const TVerrouFichier verrou(chemin);
    const TTexteDecode texte = LireTexteFichier(chemin);
    EcrireLignesFichierCodees(chemin, modifier(DecouperLignes(texte.Octets)), texte.Codage);
}

}  // namespace

// ---- Fonctions pures ----

void LireReglages(TParametres& p, const TLignes& lignes) {
    std::size_t suite = 0;
    // Valeur de la section suivante, la recherche reprenant après la précédente.
    auto valeur = [&](std::string_view entete) -> std::optional<std::string> {
        const TPosition position = TrouverAvantFin(lignes, suite, entete);
        auto v = LigneApres(lignes, position);
        if (v) suite = *position + 2;
        return v;
    };
    const auto championnat = valeur(kChamp);
    if (!championnat) return;
    p.Championnat = *championnat;
    const auto rep = valeur(kRep);
    if (!rep) return;
    p.RepIni = AvecSeparateur(*rep);
    if (const auto journee = valeur(kJournee)) LireLigneJournee(p, *journee);
}

bool RessembleAKrtIni(const TLignes& lignes) {
    return TrouverEgale(lignes, 0, kChamp) || TrouverEgale(lignes, 0, kJournee);
}

std::string LigneJournee(const TValeursJournee& v) {
    return v.TypeJournee + "," + v.NumJournee + "," + v.RepEquipes + "," + v.RepSauvegarde + "," +
           v.DerniereJournee + ",";
}

TLignes ReecrireJournee(const TLignes& lignes, const TValeursJournee& v) {
    TLignes sortie;
    sortie.reserve(lignes.size() + 3);
    std::size_t suite = 0;
    // Copie jusqu'à l'en-tête compris, puis la nouvelle valeur à la place de l'ancienne
    // (ajoutée si l'en-tête finit le fichier).
    auto remplacer = [&](std::string_view entete, const std::string& nouvelle) {
        const TPosition position = TrouverEgale(lignes, suite, entete);
        if (!position) throw EFormat(MessageSectionAbsente(entete));
        Copier(sortie, lignes, suite, *position + 1);
        sortie.push_back(nouvelle);
        suite = std::min(*position + 2, lignes.size());
    };
    remplacer(kChamp, v.Championnat);
    remplacer(kRep, v.Emplacement);
    remplacer(kJournee, LigneJournee(v));
    Copier(sortie, lignes, suite, lignes.size());
    return sortie;
}

TLignes ReecrireValeur(const TLignes& lignes, const std::string& entete, const std::string& valeur) {
    TLignes sortie;
    sortie.reserve(lignes.size() + 3);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (lignes[i] == entete) {
            Copier(sortie, lignes, 0, i + 1);
            sortie.push_back(valeur);
            Copier(sortie, lignes, std::min(i + 2, lignes.size()), lignes.size());
            return sortie;
        }
        if (lignes[i] == kFin) {
            Copier(sortie, lignes, 0, i);
            sortie.insert(sortie.end(), {entete, valeur, std::string(), std::string(kFin)});
            Copier(sortie, lignes, i + 1, lignes.size());
            return sortie;
        }
    }
    throw EFormat(MessageSectionEtFinAbsentes(entete));
}

std::optional<std::string> ValeurSectionDe(const TLignes& lignes, const std::string& entete) {
    return LigneApres(lignes, TrouverEgale(lignes, 0, entete));
}

std::optional<TAdresseArbitre> AdresseArbitreDe(const TLignes& lignes) {
    const TPosition arbitre = TrouverContenant(lignes, 0, kArbitre);
    if (!arbitre || *arbitre + 1 >= lignes.size()) return std::nullopt;
    TAdresseArbitre resultat;
    // Sans troisième virgule l'adresse n'est pas délimitée : elle reste vide.
    const std::string_view reste = ResteDepuisChamp(lignes[*arbitre], 3);
    if (reste.find(',') != std::string_view::npos) resultat.Adresse = AvantVirgule(reste);
    if (const auto mode = LigneApres(lignes, TrouverContenant(lignes, *arbitre + 1, kOrdres))) {
        resultat.ModeEnvoi = *mode;
        resultat.ModeTrouve = true;
    }
    return resultat;
}

std::optional<std::string> LigneFatigueDe(const TLignes& lignes) {
    return LigneApres(lignes, TrouverContenant(lignes, 0, kFatigue));
}

// ---- Enveloppes ----

void LitIni(TParametres& p, const TDemandeChemin& demander) {
    TLignes lignes;
    try {
        lignes = LireLignesFichier(CheminIni(p));
    } catch (const EFormat&) {
        throw;  // lu mais mal codé : le message dit où, un autre chemin n'y changerait rien
    } catch (const EKrt&) {
        if (!demander) throw;
        lignes = LireLignesFichier(demander());
    }
    LireReglages(p, lignes);
}

void Modini(const TParametres& p, const TValeursJournee& v) {
    // Chaque valeur tient sur sa ligne : un saut de ligne collé ajouterait des sections
    // (un "[REP]" de plus déplacerait le dossier des réglages).
    for (const std::string* valeur : {&v.Championnat, &v.Emplacement, &v.TypeJournee, &v.NumJournee, &v.RepEquipes,
                                      &v.RepSauvegarde, &v.DerniereJournee})
        if (ContientControle(*valeur))
            throw EFormat(
                Ansi("Les valeurs de la journée ne peuvent contenir ni saut de ligne ni caractère de "
                     "contrôle : krt.ini n'a pas été modifié."));
    Reecrire(CheminIni(p), [&v](const TLignes& lignes) { return ReecrireJournee(lignes, v); });
}

void ChangeConf(const TParametres& p, const std::string& entete, const std::string& valeur) {
    Reecrire(CheminIni(p), [&](const TLignes& lignes) { return ReecrireValeur(lignes, entete, valeur); });
}

std::optional<std::string> ValeurSection(const TParametres& p, const std::string& entete) {
    return ValeurSectionDe(LireLignesFichier(CheminIni(p)), entete);
}

std::optional<TAdresseArbitre> AdresseArbitre(const TParametres& p) {
    return AdresseArbitreDe(LireLignesFichier(CheminIni(p)));
}

std::optional<std::string> LigneFatigue(const TParametres& p) {
    return LigneFatigueDe(LireLignesFichier(CheminIni(p)));
}

void ReecrireIni(const TParametres& p, const TModificationIni& modifier) { Reecrire(CheminIni(p), modifier); }

}  // namespace krt
