/*
 * Fuzz targets for the program's parsers, rewriters and codecs. Each target takes arbitrary bytes,
 * usually splits them into lines with DecouperLignes, passes them to one part of the logic and
 * checks invariants through Exiger, which aborts on the first false one. Calls that may rightly
 * refuse the input go through Essayer, which catches only EKrt errors and requires each to carry a
 * message. Any other exception leaves the target uncaught. Many checks are round trips (write then
 * reread, encode then decode) rather than exact expected results. Cibles publishes every target
 * under a short name.
 */
#include "fuzz/cibles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include <unistd.h>

#include "config/adresses.h"
#include "config/ini.h"
#include "config/parametres.h"
#include "mail/envoi.h"
#include "mime/boite.h"
#include "orders/chargeverif.h"
#include "orders/eqmatch.h"
#include "orders/ordres.h"
#include "orders/recup.h"
#include "orders/releve.h"
#include "regles/fatigue.h"
#include "team/affichage.h"
#include "team/bsn.h"
#include "team/lectureverif.h"
#include "team/saisie.h"
#include "texte/codage.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/grille.h"
#include "texte/lignes.h"
#include "verify/reconduite.h"
#include "verify/verifequipe.h"

namespace krt::fuzz {

namespace {

// Un invariant faux est une trouvaille : on s'arrête net pour que libFuzzer garde l'entrée.
void Exiger(bool condition, const char* quoi) {
    // Success returns at once. On failure, the invariant text goes to stderr before abort, so the
    // crash report names the check that failed.
    if (condition) return;
    std::fprintf(stderr, "Invariant faux : %s\n", quoi);
    std::abort();
}

// Les erreurs prévues portent toujours un message à montrer.
void ErreurPrevue(const EKrt& e) { Exiger(e.what()[0] != '\0', "erreur sans message"); }

// Lance `f` ; seules les erreurs de la logique (EKrt) sont attendues.
template <typename F>
void Essayer(F&& f) {
    // An exception that is not an EKrt is not caught here and leaves the target, where it counts
    // as a finding just like an abort.
    try {
        f();
    } catch (const EKrt& e) {
        ErreurPrevue(e);
    }
}

// Relire ce qu'on écrit redonne les mêmes lignes (aucune ligne ne porte de LF).
void ExigerRelecture(const TLignes& lignes) {
    // The whole vector is compared, so a lost, added or altered line anywhere fails the check.
    Exiger(DecouperLignes(JoindreLignes(lignes)) == lignes, "écrire puis relire change les lignes");
}

// IniLecture reads these four single-value sections one after another, and IniReecriture rewrites
// them one after another.
const std::array<const char*, 4> kEntetesMail = {"[EUDORA]", "[SUJET]", "[MAIL DE]", "[REPONSE]"};

// Quelques joueurs aux valeurs extrêmes, pour la table de fatigue lue.
void EssayerFatigue(const TTabDyn& table) {
    // Every combination is tried: 6 ages × 5 PF × 3 levels × 2 positions gives 180 calls per
    // table, all near zero or at the int32 limits.
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t age : {-1, 0, 3, 6, 40, kMax})
        for (std::int32_t pf : {0, 7, -1, kMin, kMax})
            for (std::int32_t niveau : {0, kMin, kMax})
                for (const char* position : {"GB", "DF"}) {
                    TJoueurBSN j;
                    j.Age = age;
                    j.PF = pf;
                    j.Niveau = niveau;
                    j.Position = position;
                    // A refusal through EKrt is accepted. Only an abort or another exception type
                    // is a finding.
                    Essayer([&] { NiveauFatigue(j, table); });
                }
}

// La table de l'exemple : dix à quatre.
const TTabDyn& TableExemple() {
    // The table is built once on first use and shared by every EquipeVerif run.
    static const TTabDyn table{10, 9, 8, 7, 6, 5, 4};
    return table;
}

}  // namespace

void IniLecture(std::string_view octets) {
    const TLignes lignes = DecouperLignes(octets);
    TParametres p;
    LireReglages(p, lignes);
    // An empty RepIni is allowed. Any other value must end in '/'.
    Exiger(p.RepIni.empty() || p.RepIni.back() == '/', "RepIni sans / final");
    // The return values are ignored. These lookups only have to get through any input.
    for (const char* entete : kEntetesMail) ValeurSectionDe(lignes, entete);
    if (const auto arbitre = AdresseArbitreDe(lignes)) {
        // A non-empty send mode is allowed only when ModeTrouve is set. EnvoiEnPieceJointe then
        // runs on whatever mode came out.
        Exiger(arbitre->ModeTrouve || arbitre->ModeEnvoi.empty(), "mode d'envoi sans ligne [ORDRES]");
        EnvoiEnPieceJointe(arbitre->ModeEnvoi);
    }
    Essayer([&] {
        const TListeAdresses liste = ListeAdressesDe(lignes);
        // The list needs its two surrounding header lines plus one line per address. So 3
        // addresses read from a 4-line file would fail.
        Exiger(liste.size() + 2 <= lignes.size(), "plus d'adresses que de lignes entre les en-têtes");
        for (const TAdresse& a : EquipesDe(liste))
            Exiger(a.Numero != kNumeroArbitre, "l'arbitre parmi les équipes");
    });
    if (const auto ligne = LigneFatigueDe(lignes)) {
        Essayer([&] {
            const TTabDyn table = LireTableFatigue(*ligne);
            // The table may be longer than kTailleFatigue but never shorter. Each value needs a
            // digit and a separator, so a line of length L yields at most L/2 + 1 values: "10,9"
            // (4 characters) allows 3.
            Exiger(table.size() >= kTailleFatigue, "table de fatigue trop courte acceptée");
            Exiger(table.size() <= ligne->size() / 2 + 1, "plus de valeurs que de virgules");
            EssayerFatigue(table);
        });
    }
}

void IniReecriture(std::string_view octets) {
    const TLignes lignes = DecouperLignes(octets);
    // These fixed journee values are written into whatever file the input supplies.
    TValeursJournee v{"D2", "/tmp/krt/", "C", "13", "eq/", "sv/", "12"};
    Essayer([&] {
        const TLignes sortie = ReecrireJournee(lignes, v);
        // A rewrite may add up to three lines but must never drop one.
        Exiger(sortie.size() >= lignes.size() && sortie.size() <= lignes.size() + 3,
               "la réécriture de la journée perd ou ajoute des lignes");
        ExigerRelecture(sortie);
        TParametres p;
        // The rewritten file must go back through LireReglages without leaving the target.
        LireReglages(p, sortie);
    });
    for (const char* entete : kEntetesMail) {
        Essayer([&] {
            const TLignes sortie = ReecrireValeur(lignes, entete, "valeur");
            Exiger(sortie.size() >= lignes.size() && sortie.size() <= lignes.size() + 3,
                   "la réécriture d'une valeur perd ou ajoute des lignes");
            // Comparing with an optional that holds "valeur" also fails when the section is not
            // found at all.
            Exiger(ValeurSectionDe(sortie, entete) == std::optional<std::string>("valeur"),
                   "la valeur réécrite ne se relit pas");
            ExigerRelecture(sortie);
        });
    }
    // La liste d'adresses : ses bonnes lignes plus une, réécrites ; le reste du fichier ne bouge pas.
    Essayer([&] {
        // Only addresses with no ErreurAdresse, and whose number has not been seen yet, are kept.
        // The list compared after the rewrite is therefore one ListeAdressesDe can return.
        TListeAdresses liste;
        for (const TAdresse& a : ListeAdressesDe(lignes))
            if (!ErreurAdresse(a) && !AdresseDuNumero(liste, a.Numero)) liste.push_back(a);
        // Number 98 is added when absent, so at least one entry is always written.
        if (!AdresseDuNumero(liste, "98")) liste.push_back({"98", "Fuzz", "f@z"});
        const TLignes sortie = ReecrireAdresses(lignes, liste);
        Exiger(ListeAdressesDe(sortie) == liste, "la liste d'adresses réécrite ne se relit pas");
        // Lines before [MAIL] must match in both count and content.
        const auto debut = std::find(lignes.begin(), lignes.end(), "[MAIL]");
        const auto debutSortie = std::find(sortie.begin(), sortie.end(), "[MAIL]");
        Exiger(debut - lignes.begin() == debutSortie - sortie.begin() &&
                   std::equal(lignes.begin(), debut, sortie.begin()),
               "la réécriture de la liste change ce qui la précède");
        // Everything from [FIN MAIL] to the end must match. std::equal with four iterators also
        // requires the two ranges to have equal length.
        const auto fin = std::find(debut, lignes.end(), "[FIN MAIL]");
        const auto finSortie = std::find(debutSortie, sortie.end(), "[FIN MAIL]");
        Exiger(std::equal(fin, lignes.end(), finSortie, sortie.end()),
               "la réécriture de la liste change ce qui la suit");
    });
}

void EquipeGrille(std::string_view octets) {
    const TLignes lignes = DecouperLignes(octets);
    for (int colonnes : {kColonnesCompletes, kColonnesReduites}) {
        // The size is fixed at 30 rows, so the check below catches any resize. Cell (0, 0) must
        // stay empty after loading.
        TGrille grille(colonnes, 30);
        Essayer([&] { ChargeBSNLignes(lignes, grille); });
        // This check runs even when loading threw, so a partial load that resized or wrote the
        // header row is still caught.
        Exiger(grille.NbColonnes() == colonnes && grille.NbRangees() == 30, "la grille a changé de taille");
        Exiger(grille.Lire(0, 0).empty(), "la rangée des en-têtes a été écrite");
    }
}

void EquipeEditeur(std::string_view octets) {
    const TLignes lignes = DecouperLignes(octets);
    TChampsEquipe champs;
    EqModLignes(lignes, champs);
    // EquipeDeChamps runs on whatever EqModLignes filled in, valid or not.
    Essayer([&] { EquipeDeChamps(champs); });
    const int rangees = RangeesPourFichier(lignes);
    // The row count must stay within kRangeesEditeur..kJoueursMax whatever the file claims.
    Exiger(rangees >= kRangeesEditeur && rangees <= kJoueursMax, "nombre de rangées hors bornes");
    TGrille grille = GrilleEditeur(rangees);
    Essayer([&] { ChargeBSNLignes(lignes, grille); });
    Essayer([&] { JoueursDeGrille(grille); });
}

void EquipeVisionneuse(std::string_view octets) {
    const TLignes lignes = DecouperLignes(octets);
    Essayer([&] {
        const std::int32_t joueurs = NombreJoueursAffiches(lignes);
        Exiger(joueurs >= 1 && joueurs <= kJoueursMax, "nombre de joueurs affichés hors bornes");
        TGrille grille = GrilleAffichage(joueurs);
        // The row count is noted before loading, so LectureAffichage is checked never to grow the
        // grid it was given.
        const int rangees = grille.NbRangees();
        LectureAffichage(lignes, grille);
        Exiger(grille.NbRangees() == rangees, "la grille de la visionneuse a grandi");
    });
}

void EquipeVerif(std::string_view octets) {
    const TLignes lignes = DecouperLignes(octets);
    Essayer([&] {
        TEqBSN entete;
        TTabJoueurBSN joueurs;
        LitEquipeVerif(lignes, "fuzz.bsn", entete, joueurs);
        // Names and positions are capped at 255 bytes, and no player may come back already
        // selected.
        Exiger(joueurs.size() <= static_cast<std::size_t>(kMaxJoueursVerif), "liste de joueurs trop grande");
        for (const auto& j : joueurs)
            Exiger(j.Nom.size() <= 255 && j.Position.size() <= 255 && j.Selectionne == 0, "joueur mal rempli");
        // Des ordres qui nomment les premiers joueurs, puis la vérification complète.
        TEqMatch ordres;
        // Slot s gets player s-1, for s from 1 to 11, so a file with 4 players fills slots 1 to 4
        // only. Slot 0 is never set.
        for (std::size_t s = 1; s <= 11 && s <= joueurs.size(); ++s) {
            ordres.Equipe.Joueurs[s].Nom = joueurs[s - 1].Nom;
            ordres.Equipe.Joueurs[s].Position = "DF";
        }
        // When AjusteNiveaux returns false, all selections are cleared, so VerifEquipe runs with
        // no player marked.
        if (!AjusteNiveaux(ordres, joueurs, [](const TJoueurBSN& j) { return NiveauFatigue(j, TableExemple()); }))
            for (auto& j : joueurs) j.Selectionne = 0;
        VerifEquipe(ordres, entete, joueurs);
    });
}

void OrdresChargement(std::string_view octets) {
    const TLignes lignes = DecouperLignes(octets);
    Essayer([&] {
        TEqMatch eq = ChargementEqLignes(lignes, "fuzz.ord");
        Exiger(eq.Equipe.Nom.size() <= 255, "nom d'équipe de plus de 255 octets");
        for (const auto& j : eq.Equipe.Joueurs)
            Exiger(j.Nom.size() <= 255 && j.Position.size() <= 255, "joueur de plus de 255 octets");
        // Sorting and point distribution run on the loaded values, in this order, before the full
        // check.
        TriParLigne(eq.Equipe);
        RepartitionPoints(eq);
        // Vérifiée contre une équipe vide : toutes les règles tournent sur ces valeurs.
        TTabJoueurBSN joueurs;
        VerifEquipe(eq, TEqBSN{}, joueurs);
    });
}

void OrdresRelecture(std::string_view octets) {
    const TLignes lignes = DecouperLignes(octets);
    // The target only requires RelireOrdres to get through any input or refuse it with an EKrt.
    Essayer([&] { RelireOrdres(lignes); });
}

void Recuperation(std::string_view octets) {
    const TLignes texte = DecouperLignes(octets);
    std::size_t retenues = 0;
    for (const TBlocOrdres& bloc : DecouperBlocs(texte)) {
        // Each block's start must index a line of the input.
        Exiger(bloc.LigneDebut < texte.size(), "bloc hors du texte");
        // A one-character team number must never come out unpadded.
        Exiger(bloc.NumeroEquipe.size() != 1, "numéro d'un caractère non complété");
        retenues += bloc.Lignes.size();
        for (const auto& l : bloc.Lignes) Exiger(LigneRetenue(l), "ligne filtrée écrite");
        // A number that NumeroEquipeSur accepts must contain no '/'; the benchmarks pass such
        // numbers to DonneNom to build file names.
        if (NumeroEquipeSur(bloc.NumeroEquipe))
            Exiger(bloc.NumeroEquipe.find('/') == std::string::npos, "numéro avec un dossier accepté");
    }
    // A total above the input's line count would mean lines were duplicated or invented across
    // blocks.
    Exiger(retenues <= texte.size(), "plus de lignes écrites que de lignes collées");
}

// Ordres reconduits : seule la ligne "Journée=" change, aucune ligne n'apparaît ni ne
// disparaît, et réécrire deux fois donne la même chose.
void Reconduite(std::string_view octets) {
    const std::string une = ReecrireJournee(octets, "12");
    Exiger(ReecrireJournee(une, "12") == une, "réécrire deux fois change encore les octets");
    // Rewriting with another number must change the bytes, unless the first rewrite left the input
    // unchanged.
    Exiger(ReecrireJournee(une, "99") != une || une == octets, "la ligne Journée= ne reçoit pas le numéro");
    // Line counts are compared only for input detected as Windows-1252.
    if (DetecterCodage(octets) != TCodage::Windows1252) return;
    const TLignes avant = DecouperLignes(octets), apres = DecouperLignes(une);
    Exiger(avant.size() == apres.size(), "des lignes apparaissent ou disparaissent");
    std::size_t changees = 0;
    for (std::size_t i = 0; i < avant.size() && i < apres.size(); ++i) changees += avant[i] != apres[i];
    Exiger(changees <= 1, "plus d'une ligne changée");
}

// Un message de boîte aux lettres : lu par GMime, puis découpé par les règles du relevé
// (sans écrire). Les textes rendus sont de l'UTF-8 valide, les fichiers joints finissent
// par ".ord", et chaque bloc donne une ligne au plus.
void Message(std::string_view octets) {
    const mime::TMessage m = mime::LireMessage(octets);
    for (const std::string& t : m.Textes) {
        std::size_t i = 0;
        while (i < t.size()) Exiger(LireCaractereUtf8(t, i).has_value(), "texte rendu qui n'est pas de l'UTF-8");
    }
    for (const mime::TPieceJointe& p : m.Pieces) {
        // A name longer than four bytes leaves room for at least one character before ".ord".
        Exiger(p.Nom.size() > 4, "fichier joint sans nom");
        std::size_t i = 0;
        // Only attachments not flagged Cp1252 are required to be UTF-8.
        while (!p.Cp1252 && i < p.Octets.size())
            Exiger(LireCaractereUtf8(p.Octets, i).has_value(), "fichier joint converti qui n'est pas de l'UTF-8");
    }
    TParametres p;
    p.Championnat = "D1";
    p.TypeJournee = "J";
    p.NumJournee = "12";
    p.RepIni = "/krt-fuzz-inexistant/";
    // Terminer is not called. Only the per-message work of Ajouter is exercised.
    TReleve releve(p, {{"00", "Arbitre", "arbitre@exemple.org"}, {"07", "Les Canaris", "canaris@exemple.org"}});
    releve.Ajouter(m);
}

// Une boîte mbox entière, lue depuis un fichier : un message par ligne "From " (la première
// comprise), aucun de perdu ni d'inventé par la découpe ni par les lots, l'avancement au bout.
void Boite(std::string_view octets) {
    // Un fichier par processus, effacé à la sortie.
    static const struct TFichier {
        // Static, so the path is built once per process and the destructor removes the file at
        // exit. The pid keeps concurrent processes from sharing a file.
        std::string Chemin;
        TFichier() {
            // TMPDIR is used when it is set and non-empty, otherwise /tmp.
            const char* tmp = std::getenv("TMPDIR");
            Chemin = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/krt-fuzz-boite-" +
                     std::to_string(::getpid()) + ".mbox";
        }
        ~TFichier() { std::remove(Chemin.c_str()); }
    } fichier;
    const std::string& chemin = fichier.Chemin;
    // Input that cannot be written in full is skipped rather than judged.
    if (std::FILE* f = std::fopen(chemin.c_str(), "wb")) {
        const bool ecrit = std::fwrite(octets.data(), 1, octets.size(), f) == octets.size();
        if (std::fclose(f) != 0 || !ecrit) return;
    } else {
        return;
    }
    // Chaque ligne "From " ouvre un message, sauf une dernière sans fin de ligne.
    std::size_t attendus = 0;
    // Nothing is expected unless the input starts with "From ". After that, a "From " line counts
    // only if a newline follows it somewhere. So "From a\nx\nFrom b" expects 1.
    for (std::size_t debut = 0; octets.starts_with("From ");) {
        if (octets.find('\n', debut) != std::string_view::npos) ++attendus;
        const std::size_t suivante = octets.find("\nFrom ", debut);
        if (suivante == std::string_view::npos) break;
        debut = suivante + 1;
    }
    Essayer([&] {
        mime::TLecteurBoite lecteur(chemin);
        std::size_t lus = 0;
        while (lecteur.Suivant()) ++lus;
        Exiger(lus == attendus, "la découpe de la mbox ne rend pas un message par ligne From");
        // Progress must reach Total once Suivant has returned empty.
        Exiger(lecteur.Fait() == lecteur.Total(), "avancement incomplet à la fin de la boîte");
    });
}

void Entier(std::string_view octets) {
    // EssaiStrToInt is the non-throwing form. Both forms must give the same value, or both must
    // refuse.
    const auto essai = EssaiStrToInt(octets);
    try {
        const std::int32_t v = StrToInt(octets);
        Exiger(essai == v, "StrToInt et EssaiStrToInt divergent");
        // Every accepted value must survive a round trip through IntToStr.
        Exiger(StrToInt(IntToStr(v)) == v, "l'écriture décimale ne se relit pas");
    } catch (const EConversion& e) {
        Exiger(!essai, "StrToInt refuse ce qu'EssaiStrToInt accepte");
        // what() s'arrête au premier octet nul : on compare ce qu'il montre.
        const std::string attendu = MessageConversion(octets);
        Exiger(std::string_view(e.what()) == std::string_view(attendu.c_str()), "message de conversion inattendu");
    }
}

void Codec(std::string_view octets) {
    // The round trip through UTF-8 must be exact for any byte string.
    const std::string utf8 = Cp1252VersUtf8(octets);
    Exiger(Utf8VersCp1252(utf8) == octets, "Windows-1252 -> UTF-8 -> Windows-1252 change les octets");
    // Des octets quelconques lus comme de l'UTF-8 (mal formé compris).
    const std::string ansi = Utf8VersCp1252(octets);
    // Converting never lengthens the text: for example, the two-byte UTF-8 "é" becomes one byte.
    Exiger(ansi.size() <= octets.size(), "le texte Windows-1252 est plus long que l'UTF-8");
}

void Decodage(std::string_view octets) {
    const TCodage codage = DetecterCodage(octets);
    try {
        const TTexteDecode texte = DecoderTexte(octets, "f");
        Exiger(texte.Codage == codage, "le décodage ne suit pas la détection");
        // Du Windows-1252 n'est jamais changé ; le reste revient octet pour octet.
        if (codage == TCodage::Windows1252) Exiger(texte.Octets == octets, "du Windows-1252 a changé");
        // Re-encoding in the detected encoding must give back the original bytes.
        Exiger(CoderTexte(texte.Octets, codage) == octets, "décoder puis recoder change les octets");
    } catch (const EFormat& e) {
        ErreurPrevue(e);
        // A refusal is allowed only when detection chose an encoding other than Windows-1252.
        Exiger(codage != TCodage::Windows1252, "du Windows-1252 refusé");
    }
    // Les octets pris pour du Windows-1252 et écrits dans chaque codage se relisent tels quels.
    for (const TCodage c : {TCodage::Utf8, TCodage::Utf8Marque, TCodage::Utf16LE, TCodage::Utf16BE}) {
        const TTexteDecode relu = DecoderTexte(CoderTexte(octets, c), "f");
        Exiger(relu.Octets == octets, "coder puis décoder change les octets");
        // Only plain UTF-8 may be detected as something else after encoding. The three other
        // encodings must be recognised as written.
        Exiger(relu.Codage == c || c == TCodage::Utf8, "coder puis détecter change le codage");
    }
}

std::span<const TCibleNommee> Cibles() {
    // The array is built once, so the returned span stays valid for the rest of the program.
    static const TCibleNommee cibles[] = {
        {"ini_lecture", IniLecture},
        {"ini_reecriture", IniReecriture},
        {"equipe_grille", EquipeGrille},
        {"equipe_editeur", EquipeEditeur},
        {"equipe_visionneuse", EquipeVisionneuse},
        {"equipe_verif", EquipeVerif},
        {"ordres_chargement", OrdresChargement},
        {"ordres_relecture", OrdresRelecture},
        {"recuperation", Recuperation},
        {"reconduite", Reconduite},
        {"entier", Entier},
        {"codec", Codec},
        {"decodage", Decodage},
        {"message", Message},
        {"boite", Boite},
    };
    return cibles;
}

}  // namespace krt::fuzz
