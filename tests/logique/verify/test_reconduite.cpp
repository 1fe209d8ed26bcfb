// Ordres reconduits : les ordres de la dernière journée repris pour une équipe sans ordres.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "logique/verify/outils_verif.h"
#include "orders/historique.h"
#include "texte/codage.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "verify/reconduite.h"

namespace krt {
namespace {

namespace fs = std::filesystem;
using test_verif::TDossierTemp;

// Les ordres de l'exemple, journée 11 : la ligne "Journée=" est la seule à changer.
std::string OrdresJ11() {
    // Reads the example orders for day 12 and swaps their "Journée=12\r\n" line for day 11. The
    // result is a previous-day file whose reconduction to day 12 should give back the example file
    // byte for byte, as UneSecondeFoisNeChangeRien checks. The example file must contain that
    // exact line, CR LF included.
    std::string o = LireFichier(std::string(KRT_EXEMPLE) + "/7D1J12.ord");
    // Like every expected order text in this file, the pattern goes through Ansi, so its "é" is
    // compared in the same encoding as the file bytes.
    const std::string avant = Ansi("Journée=12\r\n");
    o.replace(o.find(avant), avant.size(), Ansi("Journée=11\r\n"));
    return o;
}

// Sets both the access and the modification time to the given second. The cases use small values
// such as 100, 200 and 300 only to say which file is newer. ASSERT_EQ inside a void helper returns
// from the helper only, not from the calling test.
void Dater(const std::string& chemin, long secondes) {
    const timeval t[2] = {{secondes, 0}, {secondes, 0}};
    ASSERT_EQ(::utimes(chemin.c_str(), t), 0) << chemin;
}

// Snapshot of a folder as file name mapped to bytes, for regular files only and without recursion.
// Comparing two snapshots catches any file created, removed or changed.
std::map<std::string, std::string> Contenu(const std::string& dossier) {
    std::map<std::string, std::string> c;
    for (const auto& e : fs::directory_iterator(dossier))
        if (e.is_regular_file()) c[e.path().filename().string()] = Acces().Lire(e.path().string());
    return c;
}

// Championship "D1" and type "J" give file names such as "7D1J12.ord" for team 7. Here num is the
// current day and derniere is the last day as written in krt.ini, both kept as text so leading
// zeros survive.
TParametres Params(const std::string& derniere, const std::string& num = "12") {
    TParametres p;
    p.Championnat = "D1";
    p.TypeJournee = "J";
    p.NumJournee = num;
    p.DerniereJournee = derniere;
    return p;
}

// The team number carries a leading zero. The cases show that both "07D1J…" and "7D1J…" files
// count as this team's orders.
const TAdresse kCanaris{"07", "Les Canaris", "canaris@exemple.org"};

TEST(Reconduite, UneEquipeSelonLesFichiersPresents) {
    // Presents lists the files written before the call with their times. Source and Cible are file
    // names relative to the folder and are only checked when Issue is Reconduits.
    struct TCas {
        const char* Nom;
        std::string Derniere, Num;
        std::vector<std::pair<std::string, long>> Presents;  // nom, date
        TIssueReconduction Issue;
        std::string Source;  // retenue (vide : aucune)
        std::string Cible;
    };
    // When both name forms exist, the newer one by modification time is the source. Files of
    // another championship, type or day are ignored. A target in either name form gives
    // DejaPresents. Leading zeros may differ between krt.ini and the file name, e.g. "09" finds
    // "7D1J9.ord". The target is always named without the team's leading zero and keeps the
    // current day text as given, e.g. "7D1J010.ord".
    const std::vector<TCas> cas = {
        {"nom de DonneNom",
         "11",
         "12",
         {{"7D1J11.ord", 100}},
         TIssueReconduction::Reconduits,
         "7D1J11.ord",
         "7D1J12.ord"},
        {"nom du courrier",
         "11",
         "12",
         {{"07D1J11.ord", 100}},
         TIssueReconduction::Reconduits,
         "07D1J11.ord",
         "7D1J12.ord"},
        {"les deux : le plus récent",
         "11",
         "12",
         {{"7D1J11.ord", 300}, {"07D1J11.ord", 200}},
         TIssueReconduction::Reconduits,
         "7D1J11.ord",
         "7D1J12.ord"},
        {"les deux, l'autre plus récent",
         "11",
         "12",
         {{"7D1J11.ord", 200}, {"07D1J11.ord", 300}},
         TIssueReconduction::Reconduits,
         "07D1J11.ord",
         "7D1J12.ord"},
        {"aucun ordre précédent", "11", "12", {}, TIssueReconduction::SansOrdresPrecedents, "", ""},
        {"autre championnat, autre type, autre journée",
         "11",
         "12",
         {{"7D2J11.ord", 100}, {"7D1C11.ord", 100}, {"7D1J10.ord", 100}},
         TIssueReconduction::SansOrdresPrecedents,
         "",
         ""},
        {"ordres déjà là (nom du courrier)",
         "11",
         "12",
         {{"7D1J11.ord", 100}, {"07D1J12.ord", 100}},
         TIssueReconduction::DejaPresents,
         "",
         ""},
        {"ordres déjà là (DonneNom)",
         "11",
         "12",
         {{"07D1J11.ord", 100}, {"7D1J12.ord", 100}},
         TIssueReconduction::DejaPresents,
         "",
         ""},
        {"zéro de tête dans krt.ini, pas dans le nom",
         "09",
         "10",
         {{"7D1J9.ord", 100}},
         TIssueReconduction::Reconduits,
         "7D1J9.ord",
         "7D1J10.ord"},
        {"pas de zéro dans krt.ini, un dans le nom",
         "9",
         "10",
         {{"07D1J09.ord", 100}},
         TIssueReconduction::Reconduits,
         "07D1J09.ord",
         "7D1J10.ord"},
        {"zéro de tête dans la journée en cours",
         "9",
         "010",
         {{"7D1J9.ord", 100}},
         TIssueReconduction::Reconduits,
         "7D1J9.ord",
         "7D1J010.ord"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A fresh temporary folder per case, so files from one case never meet another.
        TDossierTemp d;
        const std::string dossier = d.Chemin() + "/";
        for (const auto& [nom, date] : c.Presents) {
            // Appending the file name makes every source distinct, so the comparison of the target
            // with the rewritten source proves which file was chosen.
            EcrireOctetsFichier(dossier + nom, OrdresJ11() + nom);  // chaque fichier se reconnaît
            Dater(dossier + nom, date);
        }
        const auto avant = Contenu(dossier);
        const TParametres p = Params(c.Derniere, c.Num);
        // PrevoirReconduction only plans. The snapshot check right after proves it writes nothing.
        // Reconduire then carries out the plan held in r, and r.Message explains the issue when it
        // differs.
        TReconduction r = PrevoirReconduction(p, dossier, kCanaris);
        EXPECT_EQ(Contenu(dossier), avant) << "prévoir n'écrit rien";
        Reconduire(p, r);
        EXPECT_EQ(r.Issue, c.Issue) << r.Message;
        auto apres = Contenu(dossier);
        // For SansOrdresPrecedents and DejaPresents, the folder must stay exactly as it was.
        if (c.Issue != TIssueReconduction::Reconduits) {
            EXPECT_EQ(apres, avant);
            continue;
        }
        // Source and Cible are full paths made of the folder plus the file name.
        EXPECT_EQ(r.Source, dossier + c.Source);
        EXPECT_EQ(r.Cible, dossier + c.Cible);
        ASSERT_EQ(apres.count(c.Cible), 1u);
        // The target must equal the chosen source passed through ReecrireJournee with the current
        // day. The next check also confirms the Journée line holds c.Num verbatim, e.g. "010".
        EXPECT_EQ(apres[c.Cible], ReecrireJournee(avant.at(c.Source), c.Num));
        EXPECT_NE(apres[c.Cible].find(Ansi("\r\nJournée=") + c.Num + "\r\n"), std::string::npos);
        // Once the target is removed, the folder must match the earlier snapshot. So the source is
        // neither moved nor altered, and the target is the only regular file added.
        apres.erase(c.Cible);
        EXPECT_EQ(apres, avant) << "les ordres précédents restent";
        // The folder's history gives the target the origin Reconduits, detailed with the last day
        // as written in krt.ini, e.g. "09" gives "reconduits de J09".
        const TOrigine origine = THistoriqueOrdres(dossier).OrigineActuelle(c.Cible);
        EXPECT_EQ(origine.Genre, TGenreOrigine::Reconduits);
        EXPECT_EQ(origine.Detail, "reconduits de J" + c.Derniere);
    }
}

// Only the value of the first "Journée=" line is replaced. A quoting prefix such as "> " is kept,
// while the space after the old value is dropped. The line ending (CR LF, LF or none) is kept, and
// so is a lone CR elsewhere. Text without such a line comes back unchanged. UTF-8 input, with or
// without a byte order mark, and UTF-16 input in either byte order keep their encoding.
TEST(Reconduite, SeuleLaLigneJourneeChange) {
    struct TCas {
        const char* Nom;
        std::string Avant, Apres;  // Windows-1252 sauf indication
    };
    const std::vector<TCas> cas = {
        {"CR LF", Ansi("[GENERAL]\r\nJournée=11\r\n[MATCH]\r\n"), Ansi("[GENERAL]\r\nJournée=12\r\n[MATCH]\r\n")},
        {"LF seul", Ansi("[GENERAL]\nJournée=11\n[MATCH]\n"), Ansi("[GENERAL]\nJournée=12\n[MATCH]\n")},
        {"dernière ligne sans fin", Ansi("a\r\nJournée=11"), Ansi("a\r\nJournée=12")},
        {"valeur vide", Ansi("Journée=\r\nx\r\n"), Ansi("Journée=12\r\nx\r\n")},
        {"préfixe de citation gardé", Ansi("> Journée=11 \r\n> b\r\n"), Ansi("> Journée=12\r\n> b\r\n")},
        {"seule la première", Ansi("Journée=11\r\nJournée=11\r\n"), Ansi("Journée=12\r\nJournée=11\r\n")},
        {"CR isolé ailleurs gardé", Ansi("a\rb\r\nJournée=11\r\n"), Ansi("a\rb\r\nJournée=12\r\n")},
        {"sans ligne Journée=", Ansi("[GENERAL]\r\nNom_Equipe=X\r\n"), Ansi("[GENERAL]\r\nNom_Equipe=X\r\n")},
        {"UTF-8",
         "Journ\xC3\xA9"
         "e=11\r\nNom_Equipe=V\xC3\xA9t\xC3\xA9ran\r\n",
         "Journ\xC3\xA9"
         "e=12\r\nNom_Equipe=V\xC3\xA9t\xC3\xA9ran\r\n"},
        {"UTF-8 avec marque",
         "\xEF\xBB\xBFJourn\xC3\xA9"
         "e=11\r\n",
         "\xEF\xBB\xBFJourn\xC3\xA9"
         "e=12\r\n"},
        {"UTF-16LE", CoderTexte(Ansi("[GENERAL]\r\nJournée=11\r\nx\r\n"), TCodage::Utf16LE),
         CoderTexte(Ansi("[GENERAL]\r\nJournée=12\r\nx\r\n"), TCodage::Utf16LE)},
        {"UTF-16BE", CoderTexte(Ansi("Journée=11\r\n"), TCodage::Utf16BE),
         CoderTexte(Ansi("Journée=12\r\n"), TCodage::Utf16BE)},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(ReecrireJournee(c.Avant, "12"), c.Apres);
    }
}

// Rejected last days are: empty, not digits, a leading space, a sign, a number too large, and a
// number equal to the current day even when written "012" against "12".
TEST(Reconduite, DerniereJourneeInutilisableDitPourquoiEtNEcritRien) {
    struct TCas {
        std::string Derniere, Num, Attendu;  // Attendu : un morceau du message (UTF-8)
    };
    const std::vector<TCas> cas = {
        {"", "12", "La dernière journée n'est pas indiquée dans krt.ini"},
        {"onze", "12", "La dernière journée « onze » de krt.ini n'est pas un numéro de journée"},
        {" 11", "12", "n'est pas un numéro"},
        {"$B", "12", "n'est pas un numéro"},
        {"-1", "12", "n'est pas un numéro"},
        {"99999999999", "12", "n'est pas un numéro"},
        {"12", "12", "La dernière journée (12) est la journée en cours"},
        {"012", "12", "est la journée en cours"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Derniere);
        TDossierTemp d;
        const std::string dossier = d.Chemin() + "/";
        // A usable previous-day file is present, so an empty folder cannot be the reason nothing
        // gets written.
        EcrireOctetsFichier(dossier + "7D1J11.ord", OrdresJ11());
        const TParametres p = Params(c.Derniere, c.Num);
        const auto erreur = ErreurDerniereJournee(p);
        ASSERT_TRUE(erreur.has_value());
        // The error text is in Windows-1252 and is converted to UTF-8 before it is searched.
        EXPECT_NE(Cp1252VersUtf8(*erreur).find(c.Attendu), std::string::npos) << Cp1252VersUtf8(*erreur);
        EXPECT_NE(Cp1252VersUtf8(*erreur).find("aucun ordre n'est reconduit"), std::string::npos);
        const auto avant = Contenu(dossier);
        // ReconduireJournee must throw EKrt with exactly the text ErreurDerniereJournee returns.
        // PrevoirReconduction throws too, and neither changes the folder.
        try {
            ReconduireJournee(p, dossier, {kCanaris});
            ADD_FAILURE() << "pas d'erreur";
        } catch (const EKrt& e) {
            EXPECT_EQ(e.what(), *erreur);
        }
        EXPECT_THROW(PrevoirReconduction(p, dossier, kCanaris), EKrt);
        EXPECT_EQ(Contenu(dossier), avant);
    }
    // A valid last day gives no error, even when the current day number is empty.
    EXPECT_FALSE(ErreurDerniereJournee(Params("11")).has_value());
    EXPECT_FALSE(ErreurDerniereJournee(Params("11", "")).has_value());
}

TEST(Reconduite, UneSecondeFoisNeChangeRien) {
    TDossierTemp d;
    const std::string dossier = d.Chemin() + "/";
    EcrireOctetsFichier(dossier + "07D1J11.ord", OrdresJ11());
    // Team 21 already has its day-12 orders, so it must be left alone.
    EcrireOctetsFichier(dossier + "21D1J12.ord", "deja\r\n");
    const TListeAdresses equipes = {
        kCanaris, {"12", "Olympique", "o@exemple.org"}, {"21", "Racing", "r@exemple.org"}};
    const TParametres p = Params("11");
    // Results follow the order of the team list. Team 07 is reconducted from "07D1J11.ord", team
    // 12 has no previous orders, and team 21's orders are already there.
    const auto premiere = ReconduireJournee(p, dossier, equipes);
    ASSERT_EQ(premiere.size(), 3u);
    EXPECT_EQ(premiere[0].Issue, TIssueReconduction::Reconduits);
    EXPECT_EQ(premiere[1].Issue, TIssueReconduction::SansOrdresPrecedents);
    EXPECT_EQ(premiere[2].Issue, TIssueReconduction::DejaPresents);
    const std::string attendu = LireFichier(std::string(KRT_EXEMPLE) + "/7D1J12.ord");
    // OrdresJ11 changed only the Journée line, so rewriting it back to 12 must give the example
    // file exactly.
    EXPECT_EQ(Acces().Lire(dossier + "7D1J12.ord"), attendu) << "les ordres de l'exemple, journée 12";
    // Giving the new target an older time lets the later time comparison catch a rewrite even when
    // the bytes would be identical.
    Dater(dossier + "7D1J12.ord", 500);
    const auto avant = Contenu(dossier);
    const auto dateAvant = EtatFichier(dossier + "7D1J12.ord");
    const auto seconde = ReconduireJournee(p, dossier, equipes);
    // On the second run, team 07 finds its own target "7D1J12.ord" and reports DejaPresents
    // instead of reconducting again.
    EXPECT_EQ(seconde[0].Issue, TIssueReconduction::DejaPresents);
    EXPECT_EQ(seconde[1].Issue, TIssueReconduction::SansOrdresPrecedents);
    EXPECT_EQ(Contenu(dossier), avant);
    EXPECT_EQ(EtatFichier(dossier + "7D1J12.ord"), dateAvant);
}

// Team numbers that would step out of the folder or hold a separator: "..", "../" and "a/b".
TEST(Reconduite, NumeroQuiNePeutPasNommerUnFichier) {
    TDossierTemp d;
    const std::string dossier = d.Chemin("journee/");
    fs::create_directories(dossier);
    // With the number "../", the previous-day name would resolve to this file in the parent
    // folder. The test proves it is neither read as a source nor given a "D1J12.ord" neighbour.
    EcrireOctetsFichier(d.Chemin("D1J11.ord"), OrdresJ11());  // "../" + "D1J11.ord"
    for (const std::string numero : {"..", "../", "a/b"}) {
        SCOPED_TRACE(numero);
        const auto r = ReconduireJournee(Params("11"), dossier, {{numero, "X", "x@exemple.org"}});
        ASSERT_EQ(r.size(), 1u);
        // Each such number ends in Echec with an explaining message, and nothing is written either
        // in the folder or beside it.
        EXPECT_EQ(r[0].Issue, TIssueReconduction::Echec);
        EXPECT_NE(r[0].Message.find("ne peut pas servir de nom de fichier"), std::string::npos);
        EXPECT_TRUE(Contenu(dossier).empty());
        EXPECT_FALSE(fs::exists(d.Chemin("D1J12.ord")));
    }
}

TEST(Reconduite, OrigineCiteLaJournee) {
    // The origin detail is "reconduits de " followed by the type letter and the last day.
    // JourneeReconduite takes the day back out for any type letter, e.g. "C09" gives "09", and
    // gives nothing for any other origin text.
    EXPECT_EQ(OrigineReconduits(Params("11")), "reconduits de J11");
    EXPECT_EQ(JourneeReconduite("reconduits de J11"), "11");
    EXPECT_EQ(JourneeReconduite("reconduits de C09"), "09");
    EXPECT_FALSE(JourneeReconduite("courrier").has_value());
}

}  // namespace
}  // namespace krt
