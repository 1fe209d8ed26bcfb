/*
 * Collects the order blocks found in mail messages that have already been read, and writes the
 * retained ones into the folder of the current day. Ajouter turns each text and each attached file
 * into Windows-1252 lines and splits them into blocks. It hands each block to AjouterBloc, which
 * checks the number, the sender, the day and any unconvertible character. AjouterBloc appends one
 * line to lignes_ and a matching flag to acceptes_, so the two vectors share indexes. It also
 * keeps in retenus_, per file name, the index and bytes of the latest block. Callers add every
 * message first, may then call Corriges to build the question, and finish with Terminer, which
 * writes through one TEcrituresOrdres series.
 */
#include "orders/releve.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "orders/historique.h"
#include "orders/recup.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "texte/lignes.h"

namespace krt {

namespace {

// Un texte UTF-8 rendu en Windows-1252 ; `refuse` reçoit le premier caractère qui n'y
// existe pas (il est remplacé par "?"), 0 s'il n'y en a aucun.
std::string VersCp1252(std::string_view utf8, char32_t& refuse) {
    std::string sortie;
    sortie.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // L'ASCII, presque tout un courrier, passe tel quel.
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            // A byte below 0x80 is the same character in UTF-8 and in Windows-1252, so it is
            // copied without decoding.
            sortie += utf8[i++];
            continue;
        }
        const std::optional<char32_t> c = LireCaractereUtf8(utf8, i);
        const std::optional<char> octet = c ? OctetCp1252(*c) : std::nullopt;
        if (octet) {
            sortie += *octet;
        } else {
            // Only the first refused character is kept. A sequence that cannot be decoded at all
            // is recorded as U+FFFD, so `refuse` never stays 0 when a '?' has been written.
            if (refuse == 0) refuse = c.value_or(U'\uFFFD');
            sortie += '?';
        }
    }
    return sortie;
}

// Only ASCII bytes are lowered, so bytes of 0x80 and above keep their case. It is used to compare
// addresses without regard to ASCII case.
std::string Minuscules(std::string_view t) {
    std::string s(t);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Valeur de la première ligne qui contient `cle`, après le premier "=" ; rien sans une telle ligne.
std::optional<std::string> Valeur(const TLignes& lignes, std::string_view cle) {
    for (const std::string& l : lignes)
        if (Contient(l, cle)) return l.substr(l.find('=') + 1);
    return std::nullopt;
}

std::string CodePoint(char32_t c) {
    char texte[16];
    // Gives at least four uppercase hex digits: 0xE9 gives "U+00E9" and 0x1F600 gives "U+1F600". A
    // char32_t needs at most eight digits, which fits in the 16-byte buffer.
    std::snprintf(texte, sizeof texte, "U+%04X", static_cast<unsigned>(c));
    return texte;
}

}  // namespace

std::string TexteIssue(TIssueReleve issue) {
    switch (issue) {
        case TIssueReleve::Ecrit:
            return Ansi("écrit");
        case TIssueReleve::Remplace:
            return Ansi("remplacé");
        case TIssueReleve::Inchange:
            return Ansi("inchangé");
        case TIssueReleve::Ignore:
            break;
    }
    // Ignore, and any value outside the enum, both reach this return.
    return Ansi("ignoré");
}

std::string DecompteReleve(const std::vector<TLigneReleve>& lignes) {
    struct TNoms {
        TIssueReleve Issue;
        const char* Singulier;
        const char* Pluriel;
    };
    constexpr TNoms kNoms[] = {{TIssueReleve::Ecrit, "écrit", "écrits"},
                               {TIssueReleve::Remplace, "remplacé", "remplacés"},
                               {TIssueReleve::Inchange, "inchangé", "inchangés"},
                               {TIssueReleve::Ignore, "ignoré", "ignorés"}};
    // The total comes first. Each issue is then added in the fixed order of kNoms, after " : " for
    // the first one present and ", " for the others. Issues with a count of 0 are skipped.
    std::string texte = Nombre(static_cast<std::int64_t>(lignes.size()), Ansi("bloc"), Ansi("blocs"));
    const char* separateur = " : ";
    for (const TNoms& n : kNoms) {
        const auto combien =
            std::count_if(lignes.begin(), lignes.end(), [&](const TLigneReleve& l) { return l.Issue == n.Issue; });
        if (combien == 0) continue;
        texte += separateur + Nombre(combien, Ansi(n.Singulier), Ansi(n.Pluriel));
        separateur = ", ";
    }
    return texte;
}

std::string DetailOrigineBoite(const std::string& expediteur, std::int64_t date) {
    return Ansi("courrier de ") + expediteur + Ansi(" le ") + FormaterDateCourte(date);
}

TReleve::TReleve(TParametres p, TListeAdresses liste)
    : p_(std::move(p)), liste_(std::move(liste)), dossier_(DossierJournee(p_)) {}

void TReleve::Ajouter(const mime::TMessage& message) {
    // The refused character of the sender is not used: the address is converted anyway.
    char32_t sansEffet = 0;
    const std::string expediteur = VersCp1252(message.Expediteur, sansEffet);
    TLigneReleve modele;
    modele.Expediteur = expediteur;
    modele.Date = message.Date;
    const std::string cleJournee = Ansi("Journée=");
    for (const std::string& tout : message.Textes) {
        // Avant la ligne du premier "@Begin", rien ne peut faire partie d'un bloc.
        const std::size_t debut = tout.find("@Begin");
        if (debut == std::string::npos) continue;
        // Backs up to the start of the line that holds "@Begin". For "x\n@Begin nr07", debut is 2,
        // the '\n' is at 1, and the text starts at 2. When no '\n' comes before it, the text
        // starts at 0.
        const std::size_t ligneDebut = tout.rfind('\n', debut);
        const std::string_view texte =
            std::string_view(tout).substr(ligneDebut == std::string::npos ? 0 : ligneDebut + 1);
        // Chaque ligne convertie à part : un caractère refusé n'écarte que son bloc.
        TLignes lignes = DecouperLignes(texte);
        std::vector<char32_t> refuses(lignes.size(), 0);
        for (std::size_t i = 0; i < lignes.size(); ++i) lignes[i] = VersCp1252(lignes[i], refuses[i]);
        for (const TBlocOrdres& bloc : DecouperBlocs(lignes)) {
            char32_t refuse = 0;
            // Only lines that will be written can refuse a block, and the first refused character
            // found stops the scan. The bound on lignes.size() matters for a block with no "@End",
            // whose LigneFin is the size of the text.
            for (std::size_t k = bloc.LigneDebut; k < bloc.LigneFin && k < lignes.size() && refuse == 0; ++k)
                if (LigneRetenue(lignes[k])) refuse = refuses[k];
            TLigneReleve ligne = modele;
            ligne.Numero = bloc.NumeroEquipe;
            // A block without a "Journée=" line passes an empty day, which AjouterBloc does not
            // check.
            AjouterBloc(std::move(ligne), JoindreLignes(bloc.Lignes), Valeur(bloc.Lignes, cleJournee).value_or(""),
                        refuse);
        }
    }
    for (const mime::TPieceJointe& piece : message.Pieces) {
        char32_t refuse = 0;
        // An attached file already in Windows-1252 is taken byte for byte. Only a file in another
        // encoding can refuse a character.
        const std::string octets = piece.Cp1252 ? piece.Octets : VersCp1252(piece.Octets, refuse);
        const TLignes lignes = DecouperLignes(octets);
        TLigneReleve ligne = modele;
        const std::optional<std::string> numero = Valeur(lignes, "Numero_Equipe=");
        // A file without a number still gets a line, marked as not accepted, so it shows in the
        // report. No entry is made in retenus_.
        if (!numero) {
            char32_t ignore = 0;
            ligne.Detail = Ansi("fichier joint \"") + TexteLisible(VersCp1252(piece.Nom, ignore)) +
                           Ansi("\" sans ligne Numero_Equipe=");
            lignes_.push_back(std::move(ligne));
            acceptes_.push_back(false);
            continue;
        }
        ligne.Numero = NumeroEquipeNormal(*numero);
        AjouterBloc(std::move(ligne), octets, Valeur(lignes, cleJournee).value_or(""), refuse);
    }
}

// The checks run in a fixed order: usable name, sender, day, refused character. The first one that
// fails sets the detail, and the block goes no further.
void TReleve::AjouterBloc(TLigneReleve ligne, std::string octets, const std::string& journee, char32_t refuse) {
    ligne.Fichier = DonneNom(p_, ligne.Numero);
    // This is taken before any push_back, so it is the index the line will have in lignes_.
    const std::size_t index = lignes_.size();
    // Takes `ligne` by reference and moves it away. Each path calls it at most once and returns
    // right after.
    auto ignorer = [&](std::string detail) {
        ligne.Detail = std::move(detail);
        lignes_.push_back(std::move(ligne));
        acceptes_.push_back(false);
    };
    if (!NumeroEquipeSur(ligne.Numero) || !NomDeFichierPossible(ligne.Fichier)) {
        // The name is made readable for display only, because the line is being refused.
        ligne.Fichier = TexteLisible(ligne.Fichier);
        return ignorer(Ansi("le numéro d'équipe \"") + TexteLisible(ligne.Numero) +
                       Ansi("\" ne peut pas servir de nom de fichier"));
    }
    // L'adresse de l'équipe, ou celle de l'arbitre qui transfère pour elle.
    const std::string de = Minuscules(ligne.Expediteur);
    const auto equipe = AdresseDuNumero(liste_, ligne.Numero);
    const auto arbitre = AdresseDuNumero(liste_, kNumeroArbitre);
    // An empty sender is never accepted. The address of the team and the address of the arbitre
    // both match, whatever the ASCII case.
    const bool autorise = !de.empty() && ((equipe && Minuscules(equipe->Email) == de) ||
                                          (arbitre && Minuscules(arbitre->Email) == de));
    if (!autorise)
        return ignorer(Ansi("expéditeur ") + TexteLisible(ligne.Expediteur) +
                       Ansi(" n'est pas l'adresse de l'équipe ") + TexteLisible(ligne.Numero));
    // Both days go through NumeroNormalise before they are compared.
    if (!journee.empty() && NumeroNormalise(journee) != NumeroNormalise(p_.NumJournee))
        return ignorer(Ansi("ordres de la journée ") + TexteLisible(journee) + Ansi(", la journée en cours est ") +
                       p_.NumJournee);
    if (refuse != 0)
        return ignorer(Ansi("le caractère ") + CodePoint(refuse) +
                       Ansi(" n'existe pas en Windows-1252 : rien n'est écrit pour ce bloc"));
    // A copy is pushed because the file name and bytes of `ligne` are still needed for retenus_
    // below.
    lignes_.push_back(ligne);
    acceptes_.push_back(true);
    // Le plus récent l'emporte ; à date égale, le dernier lu.
    auto r = retenus_.find(ligne.Fichier);
    // With <=, a later block of equal date replaces the earlier one. For dates 100 then 100, the
    // second wins. For 200 then 100, the first stays.
    if (r == retenus_.end() || lignes_[r->second.Ligne].Date <= ligne.Date)
        retenus_[ligne.Fichier] = TRetenu{index, std::move(octets)};
}

std::vector<TOrdresPresents> TReleve::Corriges() const {
    std::vector<TOrdresPresents> presents;
    const THistoriqueOrdres historique(dossier_);
    for (std::size_t i = 0; i < lignes_.size(); ++i) {
        // Only the line that retenus_ points to for its file can be written, so only that line is
        // examined.
        if (!acceptes_[i]) continue;
        const auto r = retenus_.find(lignes_[i].Fichier);
        if (r == retenus_.end() || r->second.Ligne != i) continue;
        const TPlaceOrdres place = historique.Examiner(r->first, r->second.Octets);
        // Only orders whose bytes differ and that differ from the mail version are listed. These
        // are the ones TEcrituresOrdres would keep when `remplacer` is false.
        if (place.Etat != TEtatPlace::Different || !place.DifferentDuCourrier) continue;
        const auto equipe = AdresseDuNumero(liste_, lignes_[i].Numero);
        presents.push_back({lignes_[i].Numero + (equipe ? " " + equipe->Nom : std::string()), place.Origine});
    }
    return presents;
}

std::vector<TLigneReleve> TReleve::Terminer(bool essai, bool remplacer) {
    // Issues and details are set on this copy, and lignes_ itself is left untouched.
    std::vector<TLigneReleve> lignes = lignes_;
    // Le dossier de la journée peut ne pas exister encore : le premier courrier le crée.
    // ("" : le dossier courant, quand krt.ini n'a pas de [REP]).
    if (!essai && !retenus_.empty() && !dossier_.empty()) CreerDossier(dossier_);
    TEcrituresOrdres serie(dossier_);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (!acceptes_[i]) continue;
        TLigneReleve& ligne = lignes[i];
        // at() finds every accepted line, because AjouterBloc either inserts its file name or
        // leaves an entry already there for that name.
        const TRetenu& retenu = retenus_.at(ligne.Fichier);
        if (retenu.Ligne != i) {
            ligne.Issue = TIssueReleve::Ignore;
            // The line names the date of the block that won for the same file.
            ligne.Detail = Ansi("remplacé par le message du ") + FormaterDateCourte(lignes_[retenu.Ligne].Date);
            continue;
        }
        if (NatureDe(dossier_ + ligne.Fichier) == TNature::Lien) {
            // Le nom vient du courrier : on n'écrit jamais à travers un lien.
            ligne.Issue = TIssueReleve::Ignore;
            ligne.Detail =
                Ansi("le fichier \"") + ligne.Fichier + Ansi("\" est un lien symbolique, il n'est pas remplacé");
            continue;
        }
        const TPlaceOrdres place = serie.Examiner(ligne.Fichier, retenu.Octets);
        // Kept only when the arbitre's version differs from the mail version and replacing was not
        // asked for.
        const bool garder = place.DifferentDuCourrier && !remplacer;
        TIssueEcriture issue = TIssueEcriture::Cree;
        // A trial predicts the issue from Examiner alone and writes nothing.
        if (essai) {
            issue = place.Etat == TEtatPlace::Absent      ? TIssueEcriture::Cree
                    : place.Etat == TEtatPlace::Identique ? TIssueEcriture::Inchange
                    : garder                              ? TIssueEcriture::Garde
                                                          : TIssueEcriture::Remplace;
        } else {
            try {
                issue = serie.Ajouter(ligne.Fichier, retenu.Octets,
                                      {TGenreOrigine::Boite, DetailOrigineBoite(ligne.Expediteur, ligne.Date), 0},
                                      garder ? TSiDifferent::Garder : TSiDifferent::Remplacer);
            } catch (const EDossierInterdit&) {
                throw;
            } catch (const EAccesRefuse& e) {
                ligne.Issue = TIssueReleve::Ignore;
                ligne.Detail = e.what();
                continue;
            }
        }
        switch (issue) {
            case TIssueEcriture::Cree:
                ligne.Issue = TIssueReleve::Ecrit;
                break;
            case TIssueEcriture::Remplace:
                ligne.Issue = TIssueReleve::Remplace;
                break;
            case TIssueEcriture::Inchange:
                ligne.Issue = TIssueReleve::Inchange;
                break;
            case TIssueEcriture::Garde:
                ligne.Issue = TIssueReleve::Ignore;
                ligne.Detail = Ansi("ordres corrigés par l'arbitre");
                break;
        }
    }
    // The series is committed only after every line has been handled, and never in a trial.
    if (!essai) serie.Valider();
    return lignes;
}

}  // namespace krt
