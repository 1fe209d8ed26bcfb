/*
 * Reads and rewrites the address list kept in krt.ini between the lines [MAIL] and [FIN MAIL].
 * Reading finds those bounds and turns each line with a comma into a number, unquoted name and
 * email; other lines are skipped. Lookups compare numbers after integer normalisation. Writing
 * validates the whole list first, rebuilds only the block between the bounds, and keeps the
 * original bytes of each unchanged address; the kNumeroArbitre line cannot be removed.
 */
#include "config/adresses.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>
#include <set>

#include "config/ini.h"
#include "texte/champs.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

constexpr std::string_view kDebut = "[MAIL]";
constexpr std::string_view kFin = "[FIN MAIL]";

// Le nom est écrit entre guillemets : on les retire quand ils y sont tous les deux.
std::string SansGuillemets(std::string_view nom) {
    // A name with only one quote, or shorter than two characters, is kept as is; "\"\"" becomes
    // empty.
    if (nom.size() >= 2 && nom.front() == '"' && nom.back() == '"') nom = nom.substr(1, nom.size() - 2);
    return std::string(nom);
}

// Positions des lignes "[MAIL]" et "[FIN MAIL]".
std::pair<std::size_t, std::size_t> Bornes(const TLignes& lignes) {
    // Lines must equal the marker exactly, and the first [MAIL] is the one used.
    const auto debut = std::find(lignes.begin(), lignes.end(), kDebut);
    if (debut == lignes.end()) throw EFormat(Ansi("krt.ini : liste d'adresses introuvable (pas de ligne [MAIL])"));
    // The search starts after [MAIL], so the block ends at the first [FIN MAIL] that follows it.
    const auto fin = std::find(debut + 1, lignes.end(), kFin);
    // Sans sa fin, la liste avalerait [ORDRES] et la table de fatigue : mieux vaut refuser.
    if (fin == lignes.end()) throw EFormat(Ansi("krt.ini : liste d'adresses sans ligne [FIN MAIL]"));
    return {static_cast<std::size_t>(debut - lignes.begin()), static_cast<std::size_t>(fin - lignes.begin())};
}

// Une ligne sans "," (ligne vide) n'est pas une adresse.
std::optional<TAdresse> AdresseDeLigne(std::string_view ligne) {
    if (ligne.find(',') == std::string_view::npos) return std::nullopt;
    return TAdresse{std::string(Champ(ligne, 1)), SansGuillemets(Champ(ligne, 2)), std::string(Champ(ligne, 3))};
}

bool ContientCaractere(std::string_view texte, char c) { return texte.find(c) != std::string_view::npos; }

}  // namespace

TListeAdresses ListeAdressesDe(const TLignes& lignes) {
    const auto [debut, fin] = Bornes(lignes);
    TListeAdresses liste;
    for (std::size_t i = debut + 1; i < fin; ++i)
        if (const auto a = AdresseDeLigne(lignes[i])) liste.push_back(*a);
    return liste;
}

TListeAdresses ListeAdresses(const TParametres& p) { return ListeAdressesDe(LireLignesFichier(CheminIni(p))); }

TListeAdresses EquipesDe(const TListeAdresses& liste) {
    TListeAdresses equipes;
    // Drops entries whose number equals kNumeroArbitre as a string, without normalisation.
    std::copy_if(liste.begin(), liste.end(), std::back_inserter(equipes),
                 [](const TAdresse& a) { return a.Numero != kNumeroArbitre; });
    return equipes;
}

std::string NumeroNormalise(const std::string& numero) {
    // "07" and "7" both become "7"; a number that does not parse is compared unchanged.
    const auto n = EssaiStrToInt(numero);
    return n ? IntToStr(*n) : numero;
}

std::optional<TAdresse> AdresseDuNumero(const TListeAdresses& liste, const std::string& numero) {
    const std::string cherche = NumeroNormalise(numero);
    // The first matching entry wins, in file order.
    for (const TAdresse& a : liste)
        if (NumeroNormalise(a.Numero) == cherche) return a;
    return std::nullopt;
}

// ---- Écriture ----

std::string LigneAdresse(const TAdresse& a) { return a.Numero + ",\"" + a.Nom + "\"," + a.Email + ","; }

std::optional<std::string> ErreurNumero(const std::string& numero) {
    // Exactly two digits: "07" passes, "7" and "007" fail. The unsigned char cast keeps isdigit
    // defined for ANSI bytes above 127.
    const bool deuxChiffres = numero.size() == 2 && std::isdigit(static_cast<unsigned char>(numero[0])) &&
                              std::isdigit(static_cast<unsigned char>(numero[1]));
    if (deuxChiffres) return std::nullopt;
    return Ansi("Le numéro « ") + numero + Ansi(" » n'est pas un numéro de deux chiffres (par exemple 07).");
}

std::optional<std::string> ErreurNom(const std::string& nom) {
    // Checks run in order and the first failure is returned.
    if (nom.empty()) return Ansi("Le nom ne peut pas être vide.");
    if (nom.size() > kLongueurMaxNom)
        return Ansi("Le nom ne peut pas dépasser ") + IntToStr(static_cast<int>(kLongueurMaxNom)) +
               Ansi(" caractères.");
    if (ContientCaractere(nom, '"')) return Ansi("Le nom ne peut pas contenir de guillemet (\").");
    if (ContientCaractere(nom, ',')) return Ansi("Le nom ne peut pas contenir de virgule.");
    if (ContientControle(nom))
        return Ansi("Le nom doit tenir sur une ligne : ni retour à la ligne ni caractère de contrôle.");
    return std::nullopt;
}

std::optional<std::string> ErreurEmail(const std::string& email) {
    // Une adresse trop longue n'est pas citée : le message resterait illisible.
    if (email.size() > kLongueurMaxEmail)
        return Ansi("L'adresse ne peut pas dépasser ") + IntToStr(static_cast<int>(kLongueurMaxEmail)) +
               Ansi(" caractères.");
    // An empty address fails here, since it has no '@'.
    if (!ContientCaractere(email, '@')) return Ansi("L'adresse « ") + email + Ansi(" » n'a pas de « @ ».");
    if (ContientCaractere(email, ',')) return Ansi("L'adresse ne peut pas contenir de virgule.");
    if (ContientCaractere(email, ';'))
        return Ansi("L'adresse ne peut pas contenir de point-virgule (il sépare les destinataires).");
    if (ContientControle(email))
        return Ansi("L'adresse doit tenir sur une ligne : ni retour à la ligne ni caractère de contrôle.");
    return std::nullopt;
}

std::optional<std::string> ErreurAdresse(const TAdresse& a) {
    if (auto erreur = ErreurNumero(a.Numero)) return erreur;
    if (auto erreur = ErreurNom(a.Nom)) return erreur;
    // This rule is checked only after number and name have passed.
    if (a.Numero == kNumeroArbitre && a.Nom != kNomArbitre)
        return Ansi("La ligne 00 est celle de l'arbitre : son nom reste « Arbitre ».");
    return ErreurEmail(a.Email);
}

std::optional<std::string> ErreurListe(const TListeAdresses& liste) {
    std::set<std::string> vus;
    for (const TAdresse& a : liste) {
        if (auto erreur = ErreurAdresse(a)) return Ansi("Ligne ") + a.Numero + " : " + *erreur;
        // Duplicates are found by exact string; since every number here is already two digits,
        // that matches the normalised comparison.
        if (!vus.insert(a.Numero).second) return Ansi("Le numéro ") + a.Numero + Ansi(" est déjà utilisé.");
    }
    return std::nullopt;
}

std::string MessageArbitreIndelebile() { return Ansi("La ligne 00 de l'arbitre ne peut pas être supprimée."); }

TLignes ReecrireAdresses(const TLignes& lignes, const TListeAdresses& liste) {
    // The whole list is checked before any line is touched, so an invalid list throws and nothing
    // is rewritten.
    if (auto erreur = ErreurListe(liste)) throw EFormat(*erreur);
    const auto [debut, fin] = Bornes(lignes);
    // Les anciennes lignes d'adresse, pour garder les octets de celles qui ne changent pas.
    std::vector<std::pair<TAdresse, std::size_t>> anciennes;
    TLignes autres;
    bool arbitre = false;
    // Old addresses are paired with their line index; blank or other comma-less lines are kept
    // aside.
    for (std::size_t i = debut + 1; i < fin; ++i) {
        if (const auto a = AdresseDeLigne(lignes[i])) {
            anciennes.emplace_back(*a, i);
            arbitre = arbitre || a->Numero == kNumeroArbitre;
        } else {
            autres.push_back(lignes[i]);
        }
    }
    const auto garde00 = [](const TAdresse& a) { return a.Numero == kNumeroArbitre; };
    // Refuses only when the file had the kNumeroArbitre line and the new list lacks it.
    if (arbitre && std::none_of(liste.begin(), liste.end(), garde00)) throw EFormat(MessageArbitreIndelebile());

    // Everything up to and including the [MAIL] line is copied unchanged.
    TLignes sortie(lignes.begin(), std::next(lignes.begin(), static_cast<std::ptrdiff_t>(debut + 1)));
    for (const TAdresse& a : liste) {
        // Each reused old line is erased, so two identical new entries use two old lines, or write
        // a fresh line for the second.
        const auto meme = std::find_if(anciennes.begin(), anciennes.end(),
                                       [&a](const auto& ancienne) { return ancienne.first == a; });
        if (meme != anciennes.end()) {
            sortie.push_back(lignes[meme->second]);
            anciennes.erase(meme);
        } else {
            sortie.push_back(LigneAdresse(a));
        }
    }
    // Kept non-address lines move after all the addresses, at the end of the block.
    sortie.insert(sortie.end(), autres.begin(), autres.end());
    // Copies from [FIN MAIL] itself to the end of the file.
    sortie.insert(sortie.end(), std::next(lignes.begin(), static_cast<std::ptrdiff_t>(fin)), lignes.end());
    return sortie;
}

void EcritAdresses(const TParametres& p, const TListeAdresses& liste) {
    // The rewrite is applied to the lines ReecrireIni supplies, so a validation error thrown
    // inside reaches the caller.
    ReecrireIni(p, [&liste](const TLignes& lignes) { return ReecrireAdresses(lignes, liste); });
}

}  // namespace krt
