/*
 * Tests the history of order files in a directory. A series of writes (TEcrituresOrdres) adds
 * order files with their origin and applies them on Valider; it saves any bytes it replaces under
 * historique/ and notes origins in a comma-separated registry. THistoriqueOrdres reads that
 * directory back to list saved versions, give a file's current origin and compare incoming bytes
 * with the file in place. Every write in the fixture goes through Ajouter and then Valider, at a
 * date given in seconds, and SetUp pins the time zone to UTC so formatted times in origin texts
 * and version names come out the same on every machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "logique/panne_fichiers.h"
#include "orders/historique.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;
using krt::essai::TAccesEnPanne;
using krt::essai::TDossierTemporaire;
using krt::essai::TEtape;

namespace {

constexpr std::int64_t k13Dec1042 = 1797158520;  // 13/12/2026 10:42 UTC

// Three distinct order contents; the tests switch between them to produce the created, unchanged,
// kept and replaced outcomes.
const std::string kCourrier = "[GENERAL]\r\nTerrain=Domicile\r\n";
const std::string kCorrige = "[GENERAL]\r\nTerrain=Exterieur\r\n";
const std::string kAutre = "[GENERAL]\r\nTerrain=Neutre\r\n";

class Historique : public ::testing::Test {
protected:
    // tzset makes the new TZ value take effect for the C time functions before any date is
    // formatted.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // Écrit dans une série d'un fichier, à la date donnée.
    TIssueEcriture Ecrire(const std::string& octets, TGenreOrigine genre, std::int64_t date,
                          TSiDifferent si = TSiDifferent::Remplacer, const std::string& nom = "12D1J13.ord") {
        // One series per call; its date is the time recorded for that write's origin and for any
        // version it saves.
        TEcrituresOrdres serie(d_.Dossier(), date);
        const TIssueEcriture issue = serie.Ajouter(nom, octets, {genre, {}, 0}, si);
        serie.Valider();
        return issue;
    }
    // Each test gets its own temporary directory, so histories never mix between tests.
    TDossierTemporaire d_;
};

TEST_F(Historique, CreeInchangeGardeRemplace) {
    EXPECT_EQ(Ecrire(kCourrier, TGenreOrigine::Courrier, k13Dec1042), TIssueEcriture::Cree);
    EXPECT_EQ(d_.Lire("12D1J13.ord"), kCourrier);

    // Mêmes octets : rien d'écrit, aucune version.
    EXPECT_EQ(Ecrire(kCourrier, TGenreOrigine::Courrier, k13Dec1042 + 60), TIssueEcriture::Inchange);
    // Autres octets mais "ne pas remplacer" : le fichier reste tel quel.
    EXPECT_EQ(Ecrire(kCorrige, TGenreOrigine::Courrier, k13Dec1042 + 120, TSiDifferent::Garder),
              TIssueEcriture::Garde);
    EXPECT_EQ(d_.Lire("12D1J13.ord"), kCourrier);
    // Neither the unchanged write nor the kept write saved a version.
    EXPECT_TRUE(THistoriqueOrdres(d_.Dossier()).Versions("12D1J13.ord").empty());
    // L'origine notée est celle de la première écriture.
    EXPECT_EQ(THistoriqueOrdres(d_.Dossier()).OrigineActuelle("12D1J13.ord"),
              (TOrigine{TGenreOrigine::Courrier, {}, k13Dec1042}));

    // Replacing saves the previous bytes first, so there is now one version, holding the mail
    // bytes.
    EXPECT_EQ(Ecrire(kCorrige, TGenreOrigine::Saisie, k13Dec1042 + 180), TIssueEcriture::Remplace);
    EXPECT_EQ(d_.Lire("12D1J13.ord"), kCorrige);
    const THistoriqueOrdres h(d_.Dossier());
    const std::vector<TVersionOrdres> versions = h.Versions("12D1J13.ord");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(LireFichier(versions[0].Fichier), kCourrier);
    // The version name carries the time of the replacing series, not the time of the first write.
    EXPECT_EQ(versions[0].Fichier, d_.Dossier() + "historique/12D1J13.ord.20261213-104500");
    EXPECT_EQ(versions[0].Date, k13Dec1042 + 180);
    // The version's Date is when it was replaced; its Origine keeps the genre and date of the
    // first write.
    EXPECT_EQ(versions[0].Origine, (TOrigine{TGenreOrigine::Courrier, {}, k13Dec1042}));
    EXPECT_EQ(h.OrigineActuelle("12D1J13.ord").Genre, TGenreOrigine::Saisie);
}

TEST_F(Historique, UneNouvelleDecoupeVoitLesOrdresCorrigesParLArbitre) {
    Ecrire(kCourrier, TGenreOrigine::Courrier, k13Dec1042 - 3600);
    Ecrire(kCorrige, TGenreOrigine::Saisie, k13Dec1042);
    // The file holds the arbitrator's correction while the mail bytes arrive again: they differ,
    // and the origin text reports the correction with its time.
    const TPlaceOrdres place = THistoriqueOrdres(d_.Dossier()).Examiner("12D1J13.ord", kCourrier);
    EXPECT_EQ(place.Etat, TEtatPlace::Different);
    EXPECT_TRUE(place.DifferentDuCourrier);
    EXPECT_EQ(TexteOrigine(place.Origine), Ansi("corrigés par l'arbitre le 13/12 à 10:42"));

    // Les octets mêmes du fichier présent : rien à demander.
    EXPECT_EQ(THistoriqueOrdres(d_.Dossier()).Examiner("12D1J13.ord", kCorrige).Etat, TEtatPlace::Identique);
    EXPECT_EQ(THistoriqueOrdres(d_.Dossier()).Examiner("absent.ord", kCorrige).Etat, TEtatPlace::Absent);

    // Ordres reçus par le courrier et jamais touchés : pas "corrigés".
    Ecrire(kCourrier, TGenreOrigine::Boite, k13Dec1042, TSiDifferent::Remplacer, "07D1J13.ord");
    // The flag stays false although kAutre differs from the file, so it does not come from the
    // bytes alone but from how the file in place was written.
    EXPECT_FALSE(THistoriqueOrdres(d_.Dossier()).Examiner("07D1J13.ord", kAutre).DifferentDuCourrier);
}

TEST_F(Historique, FichierModifieHorsDuBureauDOrigineInconnue) {
    Ecrire(kCourrier, TGenreOrigine::Courrier, k13Dec1042);
    // Written outside any series, so the registry no longer matches the file and the origin is
    // reported unknown.
    d_.Ecrire("12D1J13.ord", kAutre);
    const TOrigine o = THistoriqueOrdres(d_.Dossier()).OrigineActuelle("12D1J13.ord");
    EXPECT_EQ(o.Genre, TGenreOrigine::Inconnue);
    EXPECT_EQ(TexteOrigine(o), "origine inconnue");
    // Un fichier venu d'ailleurs, remplacé : ses octets sont gardés quand même.
    d_.Ecrire("03D1J13.ord", kAutre);
    // A file the registry never saw is still saved before being replaced, and its version is
    // marked with an unknown origin.
    EXPECT_EQ(Ecrire(kCourrier, TGenreOrigine::Courrier, k13Dec1042, TSiDifferent::Remplacer, "03D1J13.ord"),
              TIssueEcriture::Remplace);
    const auto versions = THistoriqueOrdres(d_.Dossier()).Versions("03D1J13.ord");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(LireFichier(versions[0].Fichier), kAutre);
    EXPECT_EQ(versions[0].Origine.Genre, TGenreOrigine::Inconnue);
}

TEST_F(Historique, RestaurerGardeAussiLesOctetsRemplaces) {
    Ecrire(kCourrier, TGenreOrigine::Courrier, k13Dec1042);
    Ecrire(kCorrige, TGenreOrigine::Saisie, k13Dec1042 + 60);
    const auto versions = THistoriqueOrdres(d_.Dossier()).Versions("12D1J13.ord");
    ASSERT_EQ(versions.size(), 1u);
    // Restoring is itself a replacing write, so the bytes it replaces are saved as a version too.
    EXPECT_EQ(RestaurerVersion(d_.Dossier(), "12D1J13.ord", versions[0].Fichier, k13Dec1042 + 120),
              TIssueEcriture::Remplace);
    EXPECT_EQ(d_.Lire("12D1J13.ord"), kCourrier);
    const THistoriqueOrdres h(d_.Dossier());
    EXPECT_EQ(TexteOrigine(h.OrigineActuelle("12D1J13.ord")), Ansi("restaurés le 13/12 à 10:44"));
    const auto apres = h.Versions("12D1J13.ord");
    ASSERT_EQ(apres.size(), 2u);
    EXPECT_EQ(LireFichier(apres[0].Fichier), kCorrige);  // la plus récente d'abord
    EXPECT_EQ(apres[0].Origine.Genre, TGenreOrigine::Saisie);
    EXPECT_EQ(LireFichier(apres[1].Fichier), kCourrier);
    // A version path that does not exist raises EFichierIntrouvable.
    EXPECT_THROW(RestaurerVersion(d_.Dossier(), "12D1J13.ord", d_.Dossier() + "historique/absente"),
                 EFichierIntrouvable);
}

TEST_F(Historique, DetailLibreEtNomsAvecVirgulesTraversentLeRegistre) {
    // A comma and a percent sign in the file name, and a comma in the detail, must survive the
    // registry's comma-separated lines.
    const std::string nom = "1,2%D1J13.ord";
    const TOrigine boite{TGenreOrigine::Boite, Ansi("courrier de canaris@exemple.fr le 12/12 09:00, relu"), 0};
    {
        TEcrituresOrdres serie(d_.Dossier(), k13Dec1042);
        serie.Ajouter(nom, kCourrier, boite, TSiDifferent::Remplacer);
        serie.Valider();
    }
    {
        TEcrituresOrdres serie(d_.Dossier(), k13Dec1042 + 1);
        serie.Ajouter(nom, kCorrige, {TGenreOrigine::Reconduits, "reconduits de J11", 0}, TSiDifferent::Remplacer);
        serie.Valider();
    }
    const THistoriqueOrdres h(d_.Dossier());
    EXPECT_EQ(TexteOrigine(h.OrigineActuelle(nom)), "reconduits de J11");
    const auto versions = h.Versions(nom);
    ASSERT_EQ(versions.size(), 1u);
    // The saved version keeps the first origin's detail and takes the first series' date.
    EXPECT_EQ(versions[0].Origine, (TOrigine{boite.Genre, boite.Detail, k13Dec1042}));
    EXPECT_EQ(LireFichier(versions[0].Fichier), kCourrier);
    // Le registre garde ce que le bureau a écrit depuis le courrier.
    EXPECT_TRUE(h.Examiner(nom, kCourrier).DifferentDuCourrier);
}

TEST_F(Historique, RegistreAbimeNeFaitPerdreQueLesOrigines) {
    Ecrire(kCourrier, TGenreOrigine::Courrier, k13Dec1042);
    // Registry lines the reader cannot use are dropped; only origin information is lost, not the
    // order file itself.
    d_.Ecrire("historique/origines.txt",
              "n'importe quoi\r\nversion,x,y\r\nversion,1,2,saisie,3,4,12D1J13.ord,../../etc/passwd,\r\n");
    const THistoriqueOrdres h(d_.Dossier());
    EXPECT_EQ(h.OrigineActuelle("12D1J13.ord").Genre, TGenreOrigine::Inconnue);
    EXPECT_TRUE(h.Versions("12D1J13.ord").empty());
    // On peut toujours écrire, et les anciens octets sont gardés.
    EXPECT_EQ(Ecrire(kCorrige, TGenreOrigine::Saisie, k13Dec1042), TIssueEcriture::Remplace);
    EXPECT_EQ(THistoriqueOrdres(d_.Dossier()).Versions("12D1J13.ord").size(), 1u);
}

TEST_F(Historique, SerieDUnMemeNomEtVersionsDeLaMemeSeconde) {
    Ecrire(kAutre, TGenreOrigine::Courrier, k13Dec1042);
    {
        TEcrituresOrdres serie(d_.Dossier(), k13Dec1042 + 5);
        EXPECT_EQ(
            serie.Ajouter("12D1J13.ord", kCourrier, {TGenreOrigine::Courrier, {}, 0}, TSiDifferent::Remplacer),
            TIssueEcriture::Remplace);
        // Le second bloc de la série se compare au premier.
        EXPECT_EQ(serie.Examiner("12D1J13.ord", kCourrier).Etat, TEtatPlace::Identique);
        EXPECT_EQ(
            serie.Ajouter("12D1J13.ord", kCorrige, {TGenreOrigine::Courrier, {}, 0}, TSiDifferent::Remplacer),
            TIssueEcriture::Remplace);
        // Both blocks stay in the series, but only the last bytes reach the disk on Valider, so
        // kCourrier never gets a version.
        EXPECT_EQ(serie.Taille(), 2u);
        serie.Valider();
    }
    EXPECT_EQ(d_.Lire("12D1J13.ord"), kCorrige);
    // A second series within the same second replaces the file again.
    EXPECT_EQ(Ecrire(kCourrier, TGenreOrigine::Courrier, k13Dec1042 + 5), TIssueEcriture::Remplace);
    const auto versions = THistoriqueOrdres(d_.Dossier()).Versions("12D1J13.ord");
    ASSERT_EQ(versions.size(), 2u);  // une par remplacement sur le disque
    // Two versions saved within one second still get distinct files.
    EXPECT_NE(versions[0].Fichier, versions[1].Fichier);
    EXPECT_EQ(LireFichier(versions[0].Fichier), kCorrige);
    // The older version holds the first bytes written; the intermediate block of the series left
    // no trace.
    EXPECT_EQ(LireFichier(versions[1].Fichier), kAutre);
}

TEST_F(Historique, RienNEstRemplaceSansQueLesAnciensOctetsSoientGardes) {
    Ecrire(kCourrier, TGenreOrigine::Courrier, k13Dec1042);
    {
        // Le premier renommage est celui de l'historique : le fichier d'ordres n'est pas touché.
        TAccesEnPanne panne(TEtape::Renommer);
        // Renames fail inside this block, so Valider throws EEntreeSortie before the order file is
        // touched.
        TRemplaceAcces remplace(panne);
        TEcrituresOrdres serie(d_.Dossier(), k13Dec1042 + 60);
        serie.Ajouter("12D1J13.ord", kCorrige, {TGenreOrigine::Saisie, {}, 0}, TSiDifferent::Remplacer);
        EXPECT_THROW(serie.Valider(), EEntreeSortie);
    }
    EXPECT_EQ(d_.Lire("12D1J13.ord"), kCourrier);
    // Un fichier trop gros pour être lu ne peut pas être gardé : il n'est pas remplacé.
    d_.Ecrire("08D1J13.ord", std::string(kTailleMaxLecture + 1, 'x'));
    TEcrituresOrdres serie(d_.Dossier(), k13Dec1042);
    try {
        serie.Ajouter("08D1J13.ord", kCourrier, {TGenreOrigine::Courrier, {}, 0}, TSiDifferent::Remplacer);
        ADD_FAILURE() << "pas d'erreur";
    } catch (const EAccesRefuse& e) {
        // The error names the file concerned.
        EXPECT_NE(std::string(e.what()).find("08D1J13.ord"), std::string::npos) << e.what();
    }
    // Valider after the refused block still leaves the large file whole.
    serie.Valider();
    EXPECT_EQ(d_.Lire("08D1J13.ord").size(), kTailleMaxLecture + 1);
}

}  // namespace

TEST_F(Historique, QuestionRemplacerNommeChaqueEquipeEtSonOrigine) {
    // An empty list asks nothing and gives an empty string.
    EXPECT_EQ(QuestionRemplacerOrdres({}), "");
    EXPECT_EQ(QuestionRemplacerOrdres({{Ansi("12 Olympique Vétéran"), {TGenreOrigine::Saisie, {}, k13Dec1042}}}),
              Ansi("Remplacer les ordres déjà présents de : 12 Olympique Vétéran (corrigés par l'arbitre le "
                   "13/12 à 10:42) ?"));
    // Several teams are joined with commas, each followed by its origin text in parentheses; an
    // unknown origin says so, and a reconduction shows its detail.
    EXPECT_EQ(QuestionRemplacerOrdres({{"3 Canaris", {TGenreOrigine::Inconnue, {}, 0}},
                                       {"7 Lions", {TGenreOrigine::Reconduits, "reconduits de J11", 0}}}),
              Ansi("Remplacer les ordres déjà présents de : 3 Canaris (origine inconnue), 7 Lions (reconduits "
                   "de J11) ?"));
}
