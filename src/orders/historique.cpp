/*
 * Keeps a history of orders files inside each day folder: a registry recording where each file's
 * latest bytes came from, plus copies of the bytes each write replaced. THistoriqueOrdres loads
 * the registry from historique/origines.txt, answers origin and version queries, and turns itself
 * back into lines. TEcrituresOrdres collects a series of writes. Ajouter compares each write with
 * what is on disk or already queued and writes a draft through TLotEcritures. Valider first
 * commits the replaced bytes and the new registry to the history folder, then commits all the
 * orders files together. EcrireOrdres and RestaurerVersion each run a one-write series.
 */
#include "orders/historique.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <set>

#include "texte/champs.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

constexpr const char* kDossierHistorique = "historique/";
constexpr const char* kRegistre = "origines.txt";
// The number of seconds in a day, used to split dates into a day field and a second-of-day field.
constexpr std::int64_t kJour = 86400;

struct TGenreNom {
    TGenreOrigine Genre;
    const char* Nom;
};
// Each origin genre has one registry name, and a name not listed here reads back as Inconnue.
constexpr TGenreNom kGenres[] = {
    {TGenreOrigine::Inconnue, "inconnue"},   {TGenreOrigine::Courrier, "courrier"},
    {TGenreOrigine::Boite, "boite"},         {TGenreOrigine::Saisie, "saisie"},
    {TGenreOrigine::Restauree, "restauree"}, {TGenreOrigine::Reconduits, "reconduits"},
};

std::string NomGenre(TGenreOrigine g) {
    for (const TGenreNom& n : kGenres)
        if (n.Genre == g) return n.Nom;
    return "inconnue";
}

TGenreOrigine GenreDe(std::string_view nom) {
    for (const TGenreNom& n : kGenres)
        if (nom == n.Nom) return n.Genre;
    return TGenreOrigine::Inconnue;
}

// Mail covers both pasted mail and mailbox delivery, and only these writes are remembered as a
// file's last mail write.
bool DuCourrier(TGenreOrigine g) { return g == TGenreOrigine::Courrier || g == TGenreOrigine::Boite; }

// Un nom dans un champ à virgules : ',' et '%' codés, fins de ligne aussi.
std::string CoderChamp(std::string_view texte) {
    // '%' is coded too, so that decoding can tell a literal "%2C" from a coded comma; for example
    // "a,b%" becomes "a%2Cb%25".
    std::string sortie;
    for (char c : texte) {
        if (c == '%')
            sortie += "%25";
        else if (c == ',')
            sortie += "%2C";
        else if (c == '\r')
            sortie += "%0D";
        else if (c == '\n')
            sortie += "%0A";
        else
            sortie += c;
    }
    return sortie;
}

std::string DecoderChamp(std::string_view texte) {
    std::string sortie;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // Near the end, substr yields fewer than three characters, which match no code, and any
        // other '%' sequence is copied as it is.
        const std::string_view code = texte.substr(i, 3);
        if (code == "%25") {
            sortie += '%';
        } else if (code == "%2C") {
            sortie += ',';
        } else if (code == "%0D") {
            sortie += '\r';
        } else if (code == "%0A") {
            sortie += '\n';
        } else {
            sortie += texte[i];
            continue;
        }
        // Together with the loop's ++, this skips the whole three-character code.
        i += 2;
    }
    return sortie;
}

// Une date en deux champs (jours, secondes du jour) : chacun tient dans 32 bits.
std::string ChampsDate(std::int64_t date) {
    // This is floor division: the C++ quotient truncates toward zero, so a negative remainder
    // moves the day back by one. For example, -1 gives "-1,86399" and 90000 gives "1,3600".
    std::int64_t jours = date / kJour;
    if (date % kJour < 0) --jours;
    return IntToStr(jours) + "," + IntToStr(date - jours * kJour);
}

std::optional<std::int64_t> DateDeChamps(std::string_view jours, std::string_view secondes) {
    const auto j = EssaiStrToInt(jours);
    const auto s = EssaiStrToInt(secondes);
    if (!j || !s) return std::nullopt;
    // The day count is widened to 64 bits before multiplying, so the product cannot overflow; "1"
    // and "3600" give back 90000.
    return std::int64_t{*j} * kJour + *s;
}

std::tm HeureLocale(std::int64_t date) {
    const std::time_t t = static_cast<std::time_t>(date);
    const std::tm* heure = std::localtime(&t);
    // localtime can return null for a date it cannot convert, and a zeroed tm is used in that
    // case.
    return heure != nullptr ? *heure : std::tm{};
}

// Construit sans concaténer deux temporaires : GCC 12 en -O2 y voit à tort un -Wrestrict.
std::string DeuxChiffres(int n) {
    std::string texte = IntToStr(n);
    // Only 0 to 9 get a leading zero, while negative or larger values keep their digits.
    if (n >= 0 && n < 10) texte.insert(texte.begin(), '0');
    return texte;
}

// "20261213-104200" : nom de version, triable.
std::string HorodatageFichier(std::int64_t date) {
    const std::tm h = HeureLocale(date);
    return IntToStr(h.tm_year + 1900) + DeuxChiffres(h.tm_mon + 1) + DeuxChiffres(h.tm_mday) + "-" +
           DeuxChiffres(h.tm_hour) + DeuxChiffres(h.tm_min) + DeuxChiffres(h.tm_sec);
}

std::int64_t DateDuFichier(const std::string& chemin) {
    const TEtatFichier etat = EtatFichier(chemin);
    // etat.Date is divided by 10^9 to get seconds, and an absent file gives 0.
    return etat.Existe ? etat.Date / 1000000000 : 0;
}

// Les octets présents sous `chemin`, rien s'il n'y a pas de fichier.
std::optional<std::string> OctetsPresents(const std::string& chemin) {
    try {
        // Only a missing file becomes nullopt, and any other read error propagates to the caller.
        return Acces().Lire(chemin);
    } catch (const EFichierIntrouvable&) {
        return std::nullopt;
    }
}

}  // namespace

std::string FormaterDate(std::int64_t date) {
    const std::tm h = HeureLocale(date);
    // Formats as day/month and hour:minute, without the year.
    return DeuxChiffres(h.tm_mday) + "/" + DeuxChiffres(h.tm_mon + 1) + Ansi(" à ") + DeuxChiffres(h.tm_hour) +
           ":" + DeuxChiffres(h.tm_min);
}

std::string TexteOrigine(const TOrigine& o) {
    // A recorded detail replaces the generated text entirely.
    if (!o.Detail.empty()) return o.Detail;
    const std::string le = Ansi(" le ") + FormaterDate(o.Date);
    switch (o.Genre) {
        case TGenreOrigine::Courrier:
            return Ansi("collés du courrier") + le;
        case TGenreOrigine::Boite:
            return Ansi("reçus par la boîte") + le;
        case TGenreOrigine::Saisie:
            return Ansi("corrigés par l'arbitre") + le;
        case TGenreOrigine::Restauree:
            return Ansi("restaurés") + le;
        case TGenreOrigine::Reconduits:
            return Ansi("reconduits") + le;
        case TGenreOrigine::Inconnue:
            break;
    }
    // Reached for Inconnue and for any genre value outside the switch.
    return Ansi("origine inconnue");
}

std::string EmpreinteOctets(std::string_view octets) {
    // A 64-bit xor-then-multiply hash runs over every byte, and the byte count goes in front, so 3
    // bytes give "3-" followed by 16 lowercase hex digits.
    std::uint64_t somme = 14695981039346656037ull;
    for (unsigned char c : octets) {
        somme ^= c;
        somme *= 1099511628211ull;
    }
    static constexpr char kHexa[] = "0123456789abcdef";
    std::string hexa(16, '0');
    // Digits are filled from the right one nibble at a time, so the most significant nibble comes
    // first.
    for (int i = 15; i >= 0; --i, somme >>= 4) hexa[static_cast<std::size_t>(i)] = kHexa[somme & 0xF];
    return IntToStr(static_cast<std::int64_t>(octets.size())) + "-" + hexa;
}

// ---- Registre ----

THistoriqueOrdres::THistoriqueOrdres(std::string dossierJournee) : dossier_(std::move(dossierJournee)) {
    // A missing or unreadable registry leaves the history empty. Fields are numbered from 1, with
    // field 1 holding the record kind, and lines whose date fields do not parse are skipped.
    std::optional<std::string> octets;
    try {
        octets = OctetsPresents(DossierHistorique() + kRegistre);
    } catch (const EKrt&) {
        // Registre illisible (trop gros, droits) : les origines deviennent inconnues, rien de plus.
        return;
    }
    if (!octets) return;
    // Lines are applied in file order, so for the same file a later "ecrit" line overrides an
    // earlier one through Noter.
    for (const std::string& ligne : DecouperLignes(*octets)) {
        const std::string_view genreLigne = Champ(ligne, 1);
        const auto date = DateDeChamps(Champ(ligne, 2), Champ(ligne, 3));
        if (!date) continue;
        if (genreLigne == "ecrit") {
            TEcriture e;
            e.Date = *date;
            e.Genre = GenreDe(Champ(ligne, 4));
            e.Empreinte = std::string(Champ(ligne, 5));
            const std::string nom = DecoderChamp(Champ(ligne, 6));
            e.Detail = DecoderChamp(ResteDepuisChamp(ligne, 7));
            if (!nom.empty()) Noter(nom, e);
        } else if (genreLigne == "version") {
            TVersionOrdres v;
            v.Date = *date;
            v.Origine.Genre = GenreDe(Champ(ligne, 4));
            const auto dateOrigine = DateDeChamps(Champ(ligne, 5), Champ(ligne, 6));
            // An unparsable origin date becomes 0 instead of dropping the version.
            v.Origine.Date = dateOrigine.value_or(0);
            v.Nom = DecoderChamp(Champ(ligne, 7));
            const std::string fichier = DecoderChamp(Champ(ligne, 8));
            v.Origine.Detail = DecoderChamp(ResteDepuisChamp(ligne, 9));
            // Un nom de version avec un dossier ne sortirait pas de l'historique.
            if (v.Nom.empty() || fichier.empty() || fichier.find('/') != std::string::npos) continue;
            // The registry stores only the bare file name, and the history folder is put back in
            // front here.
            v.Fichier = DossierHistorique() + fichier;
            NoterVersion(v);
        }
    }
}

// Names are appended without adding a separator, so dossier_ must already end with one.
std::string THistoriqueOrdres::DossierHistorique() const { return dossier_ + kDossierHistorique; }

void THistoriqueOrdres::Noter(const std::string& nom, const TEcriture& e) {
    // dernieres_ always holds the latest write, while derniersCourriers_ changes only for mail
    // writes, so a later correction leaves the last mail write in place.
    dernieres_[nom] = e;
    if (DuCourrier(e.Genre)) derniersCourriers_[nom] = e;
}

// Versions are kept in the order they were recorded, and Versions() reverses that order.
void THistoriqueOrdres::NoterVersion(const TVersionOrdres& v) { versions_.push_back(v); }

TLignes THistoriqueOrdres::Lignes() const {
    TLignes lignes;
    auto ligneEcrit = [](const std::string& nom, const TEcriture& e) {
        return "ecrit," + ChampsDate(e.Date) + "," + NomGenre(e.Genre) + "," + e.Empreinte + "," +
               CoderChamp(nom) + "," + CoderChamp(e.Detail);
    };
    // Par fichier : la dernière écriture depuis le courrier avant la dernière écriture.
    for (const auto& [nom, e] : dernieres_) {
        // The last mail write goes out before the latest write, so a reload, which applies lines
        // in order, rebuilds both maps. It is left out when it is the latest write itself.
        const auto c = derniersCourriers_.find(nom);
        if (c != derniersCourriers_.end() &&
            !(c->second.Date == e.Date && c->second.Genre == e.Genre && c->second.Empreinte == e.Empreinte))
            lignes.push_back(ligneEcrit(nom, c->second));
        lignes.push_back(ligneEcrit(nom, e));
    }
    for (const TVersionOrdres& v : versions_) {
        // Keeps the part after the last '/'. With no '/', rfind gives npos and npos + 1 wraps to
        // 0, so the whole string is kept.
        const std::string fichier = v.Fichier.substr(v.Fichier.rfind('/') + 1);
        lignes.push_back("version," + ChampsDate(v.Date) + "," + NomGenre(v.Origine.Genre) + "," +
                         ChampsDate(v.Origine.Date) + "," + CoderChamp(v.Nom) + "," + CoderChamp(fichier) + "," +
                         CoderChamp(v.Origine.Detail));
    }
    return lignes;
}

TOrigine THistoriqueOrdres::OrigineDe(const std::string& nom, std::string_view octets) const {
    const auto e = dernieres_.find(nom);
    // The recorded origin is used only when the bytes match the fingerprint of the last recorded
    // write. Bytes changed by anything else give Inconnue with the file's own date.
    if (e != dernieres_.end() && e->second.Empreinte == EmpreinteOctets(octets))
        return {e->second.Genre, e->second.Detail, e->second.Date};
    return {TGenreOrigine::Inconnue, {}, DateDuFichier(dossier_ + nom)};
}

TOrigine THistoriqueOrdres::OrigineActuelle(const std::string& nom) const {
    std::optional<std::string> octets;
    try {
        octets = OctetsPresents(dossier_ + nom);
    } catch (const EKrt&) {
        return {TGenreOrigine::Inconnue, {}, DateDuFichier(dossier_ + nom)};
    }
    // A missing file gives a default TOrigine, while an unreadable one still gets the file date.
    if (!octets) return {};
    return OrigineDe(nom, *octets);
}

TPlaceOrdres THistoriqueOrdres::Examiner(const std::string& nom, std::string_view octets) const {
    TPlaceOrdres place;
    const std::optional<std::string> present = OctetsPresents(dossier_ + nom);
    if (!present) return place;
    // Identical means equal byte for byte to the proposed octets.
    place.Etat = *present == octets ? TEtatPlace::Identique : TEtatPlace::Different;
    place.Origine = OrigineDe(nom, *present);
    const auto c = derniersCourriers_.find(nom);
    // This is true only when a mail write was recorded and the present bytes no longer match its
    // fingerprint.
    place.DifferentDuCourrier = c != derniersCourriers_.end() && c->second.Empreinte != EmpreinteOctets(*present);
    return place;
}

std::vector<TVersionOrdres> THistoriqueOrdres::Versions(const std::string& nom) const {
    std::vector<TVersionOrdres> liste;
    // Walking backwards yields the newest version first.
    for (auto v = versions_.rbegin(); v != versions_.rend(); ++v)
        if (v->Nom == nom) liste.push_back(*v);
    return liste;
}

// ---- Série d'écritures ----

struct TEcrituresOrdres::TEnAttente {
    // One queued write holds the new bytes and their origin. When it replaces a file on disk, it
    // also holds the old bytes and their origin, which go into the history.
    std::string Nom;
    std::string Octets;
    TOrigine Origine;
    bool Remplace = false;      // des octets présents sont à garder
    std::string AnciensOctets;  // ceux-là
    TOrigine AncienneOrigine;
};

TEcrituresOrdres::TEcrituresOrdres(std::string dossierJournee, std::int64_t maintenant)
    : dossier_(std::move(dossierJournee)), maintenant_(maintenant), historique_(dossier_) {}

TEcrituresOrdres::~TEcrituresOrdres() = default;

std::int64_t TEcrituresOrdres::Maintenant() const {
    // A zero clock given to the constructor means the current time is read on each call.
    return maintenant_ != 0 ? maintenant_ : static_cast<std::int64_t>(std::time(nullptr));
}

std::size_t TEcrituresOrdres::Taille() const { return attente_.size(); }

TPlaceOrdres TEcrituresOrdres::Examiner(const std::string& nom, std::string_view octets) const {
    // Queued writes are searched newest first, so the series sees its own unwritten bytes, and
    // DifferentDuCourrier keeps its default in that case.
    for (auto a = attente_.rbegin(); a != attente_.rend(); ++a)
        if (a->Nom == nom) {
            TPlaceOrdres place;
            place.Etat = a->Octets == octets ? TEtatPlace::Identique : TEtatPlace::Different;
            place.Origine = a->Origine;
            return place;
        }
    return historique_.Examiner(nom, octets);
}

TIssueEcriture TEcrituresOrdres::Ajouter(const std::string& nom, std::string_view octets, const TOrigine& origine,
                                         TSiDifferent siDifferent) {
    TEnAttente a;
    a.Nom = nom;
    a.Octets = std::string(octets);
    a.Origine = origine;
    // A zero origin date is replaced by the series clock.
    if (a.Origine.Date == 0) a.Origine.Date = Maintenant();
    const bool dejaDansLaSerie =
        std::any_of(attente_.begin(), attente_.end(), [&nom](const TEnAttente& e) { return e.Nom == nom; });
    TIssueEcriture issue = TIssueEcriture::Cree;
    if (dejaDansLaSerie) {
        // Le dernier bloc de la série l'emporte ; l'ancien fichier est déjà gardé.
        if (Examiner(nom, octets).Etat == TEtatPlace::Identique) return TIssueEcriture::Inchange;
        issue = TIssueEcriture::Remplace;
    } else {
        std::optional<std::string> present;
        try {
            present = OctetsPresents(dossier_ + nom);
        } catch (const EAccesRefuse&) {
            throw;
        } catch (const EKrt& e) {
            // Des octets qu'on ne peut pas lire ne peuvent pas être gardés : on n'y touche pas.
            throw EAccesRefuse(std::string(e.what()) + Ansi(" : ") + dossier_ + nom + Ansi(" n'est pas remplacé"));
        }
        if (present) {
            // Equal bytes and a Garder choice both return before anything is queued or written.
            if (*present == octets) return TIssueEcriture::Inchange;
            if (siDifferent == TSiDifferent::Garder) return TIssueEcriture::Garde;
            a.Remplace = true;
            a.AncienneOrigine = historique_.OrigineDe(nom, *present);
            a.AnciensOctets = std::move(*present);
            issue = TIssueEcriture::Remplace;
        }
    }
    // Le brouillon est écrit tout de suite : un fichier interdit d'écriture se voit ici.
    if (!lot_) lot_ = std::make_unique<TLotEcritures>(dossier_);
    lot_->AjouterOctets(nom, a.Octets);
    attente_.push_back(std::move(a));
    return issue;
}

std::string TEcrituresOrdres::NomVersion(const std::string& nom, const std::set<std::string>& pris) const {
    const std::string horodatage = HorodatageFichier(Maintenant());
    std::string base = nom + "." + horodatage;
    // A name that cannot be a file name falls back to "v" plus the timestamp.
    if (!NomDeFichierPossible(base)) base = "v" + horodatage;
    std::string candidat = base;
    // Suffixes start at -2 and skip names already chosen in this commit, which are not yet on
    // disk, as well as files already in the history folder. Two replacements of the same file in
    // one second give base and base-2.
    for (int n = 2;
         pris.count(candidat) != 0 || NatureDe(historique_.DossierHistorique() + candidat) != TNature::Absent; ++n)
        candidat = base + "-" + IntToStr(n);
    return candidat;
}

void TEcrituresOrdres::Valider() {
    if (attente_.empty()) return;
    // D'abord l'historique, durable : les anciens octets et le registre des origines.
    THistoriqueOrdres nouveau = historique_;
    const std::string dossierHistorique = historique_.DossierHistorique();
    CreerDossier(dossierHistorique);
    {
        TLotEcritures lotHistorique(dossierHistorique);
        std::set<std::string> pris;
        // All versions in one commit share this one date.
        const std::int64_t maintenant = Maintenant();
        for (const TEnAttente& a : attente_) {
            if (a.Remplace) {
                const std::string fichier = NomVersion(a.Nom, pris);
                pris.insert(fichier);
                lotHistorique.AjouterOctets(fichier, a.AnciensOctets);
                nouveau.NoterVersion({a.Nom, dossierHistorique + fichier, maintenant, a.AncienneOrigine});
            }
            nouveau.Noter(a.Nom, {a.Origine.Date, a.Origine.Genre, EmpreinteOctets(a.Octets), a.Origine.Detail});
        }
        // The whole registry is rewritten from the updated copy rather than appended to.
        lotHistorique.AjouterOctets(kRegistre, JoindreLignes(nouveau.Lignes()));
        lotHistorique.Valider();
    }
    historique_ = std::move(nouveau);
    // The series is emptied and lot_ released before the orders are committed, so nothing stays
    // pending even if that commit throws.
    attente_.clear();
    // Puis les fichiers d'ordres, tous ensemble.
    auto lot = std::move(lot_);
    lot->Valider();
}

TIssueEcriture EcrireOrdres(const std::string& dossierJournee, const std::string& nom, std::string_view octets,
                            const TOrigine& origine, TSiDifferent siDifferent) {
    TEcrituresOrdres serie(dossierJournee);
    // A Garde or Inchange outcome queues nothing, and Valider then returns at once.
    const TIssueEcriture issue = serie.Ajouter(nom, octets, origine, siDifferent);
    serie.Valider();
    return issue;
}

TIssueEcriture RestaurerVersion(const std::string& dossierJournee, const std::string& nom,
                                const std::string& fichierVersion, std::int64_t maintenant) {
    // The version is read whole before any write, so a version that cannot be read changes
    // nothing.
    const std::string octets = DansFichier(fichierVersion, [&] { return Acces().Lire(fichierVersion); });
    TEcrituresOrdres serie(dossierJournee, maintenant);
    // Date 0 is replaced by the series clock, so the file is recorded as restored now. Remplacer
    // sends the present orders into the history, and identical bytes return Inchange with nothing
    // written.
    const TIssueEcriture issue =
        serie.Ajouter(nom, octets, {TGenreOrigine::Restauree, {}, 0}, TSiDifferent::Remplacer);
    serie.Valider();
    return issue;
}

}  // namespace krt
