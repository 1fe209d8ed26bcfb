/*
 * Carries one round's orders over for teams that have none. PrevoirReconduction checks
 * DerniereJournee through ErreurDerniereJournee, refuses team numbers that cannot be file names,
 * and stops if today's orders exist under either name. Otherwise it picks the most recent earlier
 * orders file among several spellings of the last round number. Reconduire reads that source, puts
 * the current round number after "Journée=" through ReecrireJournee, writes it through
 * EcrireOrdres with the origin from OrigineReconduits, and maps the write outcome onto
 * TIssueReconduction. ReconduireJournee runs both steps team by team, and JourneeReconduite reads
 * the round number back out of an origin.
 */
#include "verify/reconduite.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "orders/historique.h"
#include "orders/recup.h"
#include "texte/codage.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "verify/journee.h"

namespace krt {

namespace {

// OrigineReconduits builds origins with this prefix and JourneeReconduite recognises them by it,
// so the two stay in step only through this one constant.
const std::string kPrefixeOrigine = "reconduits de ";

// An empty text is rejected, so only non-empty, plain digit strings reach EssaiStrToInt.
bool QueDesChiffres(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Le texte dans le codage du fichier, sans marque d'ordre.
std::string Code(std::string_view octets, TCodage codage) {
    // The output of CoderTexte is cut past its first 3 bytes (marked UTF-8) or 2 bytes (UTF-16),
    // so the piece can be matched in the middle of a file.
    std::string t = CoderTexte(octets, codage);
    if (codage == TCodage::Utf8Marque) return t.substr(3);
    if (codage == TCodage::Utf16LE || codage == TCodage::Utf16BE) return t.substr(2);
    return t;
}

// Première position >= `depuis`, alignée sur `pas`, où `motif` commence ; npos sinon.
std::size_t Chercher(std::string_view octets, std::string_view motif, std::size_t depuis, std::size_t pas) {
    // In UTF-16 a match at an odd offset straddles two code units and is skipped; with pas 2, a
    // hit at 5 is passed over and one at 8 is returned.
    for (std::size_t p = octets.find(motif, depuis); p != std::string_view::npos; p = octets.find(motif, p + 1))
        if (p % pas == 0) return p;
    return std::string_view::npos;
}

// Les numéros sous lesquels la dernière journée a pu être écrite : tel quel, sans zéros de
// tête, sur deux chiffres.
std::vector<std::string> FormesJournee(const std::string& numero) {
    // Duplicates are dropped, so "07" gives {"07", "7"}, "7" gives {"7", "07"}, "007" gives
    // {"007", "7", "07"}, and "12" gives only {"12"}.
    std::vector<std::string> formes{numero};
    const std::string canonique = IntToStr(StrToInt(numero));
    for (const std::string& f : {canonique, canonique.size() == 1 ? "0" + canonique : canonique})
        if (std::find(formes.begin(), formes.end(), f) == formes.end()) formes.push_back(f);
    return formes;
}

// Par l'écriture commune des ordres (origine notée), jamais sur un fichier présent.
TIssueEcriture EcrireOrdresReconduits(const std::string& chemin, const std::string& octets,
                                      const std::string& origine) {
    // EcrireOrdres takes the folder and the file name separately. TSiDifferent::Garder leaves a
    // file that is already there untouched.
    const std::string dossier = DossierDe(chemin);
    return EcrireOrdres(dossier, chemin.substr(dossier.size()), octets,
                        TOrigine{TGenreOrigine::Reconduits, origine, 0}, TSiDifferent::Garder);
}

}  // namespace

std::optional<std::string> ErreurDerniereJournee(const TParametres& p) {
    // The checks run in order (missing, not a number, equal to the current round), and each
    // message ends with the same suffix.
    const std::string suite = Ansi(" : aucun ordre n'est reconduit.");
    if (p.DerniereJournee.empty())
        return Ansi(
                   "La dernière journée n'est pas indiquée dans krt.ini (« Dernière Journée » de la "
                   "configuration de la journée)") +
               suite;
    const auto n = QueDesChiffres(p.DerniereJournee) ? EssaiStrToInt(p.DerniereJournee) : std::nullopt;
    if (!n)
        return Ansi("La dernière journée « ") + p.DerniereJournee +
               Ansi(" » de krt.ini n'est pas un numéro de journée") + suite;
    // The rounds are compared as integers, so "011" and "11" are the same round. A NumJournee that
    // is not all digits skips this last check.
    const auto courante = QueDesChiffres(p.NumJournee) ? EssaiStrToInt(p.NumJournee) : std::nullopt;
    if (courante && *courante == *n)
        return Ansi("La dernière journée (") + p.DerniereJournee + Ansi(") est la journée en cours") + suite;
    return std::nullopt;
}

std::string ReecrireJournee(std::string_view octets, const std::string& numJournee) {
    const TCodage codage = DetecterCodage(octets);
    // Both the key and the line ends are coded into the file's own encoding, so the search and the
    // splice work on raw bytes without decoding the file.
    const std::size_t pas = codage == TCodage::Utf16LE || codage == TCodage::Utf16BE ? 2 : 1;
    const std::string cle = Code(Ansi("Journée="), codage), lf = Code("\n", codage), cr = Code("\r", codage);
    // Only the first occurrence of the key is rewritten.
    const std::size_t p = Chercher(octets, cle, 0, pas);
    if (p == std::string_view::npos) return std::string(octets);
    const std::size_t debut = p + cle.size();
    std::size_t fin = Chercher(octets, lf, debut, pas);
    // Without a line feed, the value runs to the end, trimmed to whole units. For example, with
    // size 21, debut 10 and pas 2, the remainder is 11 % 2 = 1, so fin is 20 and the stray last
    // byte is kept.
    if (fin == std::string_view::npos) fin = octets.size() - (octets.size() - debut) % pas;
    // With CRLF line ends, the carriage return stays after the new number instead of being
    // replaced.
    if (fin >= debut + cr.size() && octets.substr(fin - cr.size(), cr.size()) == cr) fin -= cr.size();
    std::string t(octets.substr(0, debut));
    t += Code(numJournee, codage);
    t += octets.substr(fin);
    return t;
}

TReconduction PrevoirReconduction(const TParametres& p, const std::string& dossier, const TAdresse& equipe) {
    // An unusable DerniereJournee throws before anything is examined for the team.
    if (auto erreur = ErreurDerniereJournee(p)) throw EKrt(*erreur);
    TReconduction r;
    r.Equipe = equipe;
    const auto [nom1, nom2] = NomsOrdres(p, equipe.Numero);
    r.Cible = dossier + nom1;
    // Le numéro vient de krt.ini : rien n'est écrit hors du dossier de la journée.
    if (!NumeroEquipeSur(equipe.Numero) || !NomDeFichierPossible(nom1) || nom1.find('/') != std::string::npos) {
        r.Issue = TIssueReconduction::Echec;
        r.Message = Ansi("Le numéro d'équipe \"") + TexteLisible(equipe.Numero) +
                    Ansi("\" ne peut pas servir de nom de fichier : rien n'est reconduit.");
        return r;
    }
    // If today's orders exist under either name, the team is reported DejaPresents and no earlier
    // file is looked for.
    if (EtatFichier(dossier + nom1).Existe || EtatFichier(dossier + nom2).Existe) {
        r.Issue = TIssueReconduction::DejaPresents;
        return r;
    }
    TParametres precedente = p;
    TEtatFichier retenu;
    for (const std::string& forme : FormesJournee(p.DerniereJournee)) {
        precedente.NumJournee = forme;
        const auto [avant1, avant2] = NomsOrdres(precedente, equipe.Numero);
        for (const std::string& nom : {avant1, avant2}) {
            const TEtatFichier etat = EtatFichier(dossier + nom);
            // The first file found is taken whatever its date. A later one replaces it only with a
            // strictly newer Date, so on a tie the earlier form and name win.
            if (etat.Existe && (r.Source.empty() || etat.Date > retenu.Date)) {
                r.Source = dossier + nom;
                retenu = etat;
            }
        }
    }
    r.Issue = r.Source.empty() ? TIssueReconduction::SansOrdresPrecedents : TIssueReconduction::AReconduire;
    return r;
}

void Reconduire(const TParametres& p, TReconduction& r) {
    // Every other issue is already final and is left as it is.
    if (r.Issue != TIssueReconduction::AReconduire) return;
    try {
        const std::string octets = ReecrireJournee(Acces().Lire(r.Source), p.NumJournee);
        switch (EcrireOrdresReconduits(r.Cible, octets, OrigineReconduits(p))) {
            case TIssueEcriture::Cree:
                r.Issue = TIssueReconduction::Reconduits;
                break;
            // If an identical file turned up after the planning step, nothing is lost.
            case TIssueEcriture::Inchange:  // arrivés entre-temps, les mêmes
                r.Issue = TIssueReconduction::DejaPresents;
                break;
            case TIssueEcriture::Remplace:  // TSiDifferent::Garder ne remplace jamais
            case TIssueEcriture::Garde:
                r.Issue = TIssueReconduction::Echec;
                r.Message =
                    Ansi("Des ordres sont arrivés entre-temps : ") + r.Cible + Ansi(" (rien n'est reconduit)");
                break;
        }
    } catch (const EKrt& e) {
        r.Issue = TIssueReconduction::Echec;
        r.Message = e.what();
    } catch (const std::exception& e) {
        r.Issue = TIssueReconduction::Echec;
        r.Message = e.what();
    }
}

std::vector<TReconduction> ReconduireJournee(const TParametres& p, const std::string& dossier,
                                             const TListeAdresses& equipes) {
    // Checked once here so that an unusable DerniereJournee throws before the first team is
    // written. PrevoirReconduction repeats the check for each team.
    if (auto erreur = ErreurDerniereJournee(p)) throw EKrt(*erreur);  // avant toute écriture
    std::vector<TReconduction> resultats;
    // Each team is planned and written before the next one. The results follow the order of the
    // list.
    for (const TAdresse& equipe : equipes) {
        resultats.push_back(PrevoirReconduction(p, dossier, equipe));
        Reconduire(p, resultats.back());
    }
    return resultats;
}

// With TypeJournee "J" and DerniereJournee "11", the origin is "reconduits de J11".
std::string OrigineReconduits(const TParametres& p) { return kPrefixeOrigine + p.TypeJournee + p.DerniereJournee; }

std::optional<std::string> JourneeReconduite(std::string_view origine) {
    if (!origine.starts_with(kPrefixeOrigine)) return std::nullopt;
    origine.remove_prefix(kPrefixeOrigine.size());
    // Le type de journée ("J", "C") précède le numéro.
    const auto chiffres = origine.find_first_of("0123456789");
    // "reconduits de J11" gives "11". A prefixed origin with no digit gives an empty string, not
    // nullopt.
    return std::string(origine.substr(chiffres == std::string_view::npos ? origine.size() : chiffres));
}

}  // namespace krt
