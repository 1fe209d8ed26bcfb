// L'ajout verrouillé au registre des envois : il attend un logiciel de courrier qui tient la
// boîte (verrou fcntl ou flock, tenu par un second processus), n'abîme rien de ce qui y est.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "logique/nom_de_test.h"
#include "logique/panne_fichiers.h"
#include "plateforme/processus.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {
namespace {

using essai::TDossierTemporaire;

struct TCasVerrou {
    const char* nom;
    const char* appel;  // verrou pris par Python sur le fichier ouvert f
};

class AjoutVerrouille : public ::testing::TestWithParam<TCasVerrou> {};

// A Python child opens the mailbox for append, takes the case's exclusive lock, creates "tenu" as
// a signal and holds the lock for one second. Once "tenu" appears, polled every 10 ms up to 500
// times, the append must take at least 500 ms, which shows it waited for the lock.
TEST_P(AjoutVerrouille, AttendLeVerrouDUnAutreProcessus) {
    std::string chemin;
    if (ResoudreProgramme("python3", chemin) != 0) GTEST_SKIP() << "python3 introuvable";
    TDossierTemporaire d;
    d.Ecrire("envoyes.mbox", "From a@b Thu Jan  1 00:00:00 1970\nSubject: 1\n\nun\n\n");
    TDemarrage demarrage;
    demarrage.Programme = "python3";
    demarrage.Arguments = {"-c",
                           std::string("import fcntl, sys, time\nf = open(sys.argv[1], 'a')\n") +
                               GetParam().appel + "\nopen(sys.argv[2], 'w').close()\ntime.sleep(1)\n",
                           d.Chemin("envoyes.mbox"), d.Chemin("tenu")};
    // The timing check needs ExecuterProgramme to return while the child still holds the lock; the
    // child is reaped by waitpid below.
    demarrage.AttenteMs = 0;
    const TIssueProgramme tenant = ExecuterProgramme(demarrage);
    ASSERT_NE(tenant.Pid, 0);
    for (int i = 0; i < 500 && !d.Existe("tenu"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(d.Existe("tenu"));
    const auto debut = std::chrono::steady_clock::now();
    AjouterAuFichierVerrouille(d.Chemin("envoyes.mbox"),
                               "From a@b Thu Jan  1 00:00:00 1970\nSubject: 2\n\ndeux\n\n");
    EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(500));
    int statut = 0;
    ::waitpid(tenant.Pid, &statut, 0);
    // Waiting did not cost the first message: the second follows it byte for byte.
    EXPECT_EQ(d.Lire("envoyes.mbox"),
              "From a@b Thu Jan  1 00:00:00 1970\nSubject: 1\n\nun\n\n"
              "From a@b Thu Jan  1 00:00:00 1970\nSubject: 2\n\ndeux\n\n");
}

INSTANTIATE_TEST_SUITE_P(Registre, AjoutVerrouille,
                         ::testing::Values(TCasVerrou{"fcntl", "fcntl.lockf(f, fcntl.LOCK_EX)"},
                                           TCasVerrou{"flock", "fcntl.flock(f, fcntl.LOCK_EX)"}),
                         [](const ::testing::TestParamInfo<TCasVerrou>& i) {
                             return test::NomDeTest(i.param.nom);
                         });

// A missing mailbox is created with mode 0600, while a symbolic link at the mailbox path makes the
// append throw EEntreeSortie and leaves the link's target unchanged.
TEST(AjoutVerrouilleRefus, NiLienNiDossierInterdit) {
    TDossierTemporaire d;
    // Créé 0600 s'il manque.
    AjouterAuFichierVerrouille(d.Chemin("neuf.mbox"), "x\n");
    struct stat st {};
    ASSERT_EQ(::stat(d.Chemin("neuf.mbox").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Jamais à travers un lien posé à sa place.
    d.Ecrire("cible", "intact\n");
    std::filesystem::create_symlink(d.Chemin("cible"), d.Chemin("lien.mbox"));
    EXPECT_THROW(AjouterAuFichierVerrouille(d.Chemin("lien.mbox"), "x\n"), EEntreeSortie);
    EXPECT_EQ(d.Lire("cible"), "intact\n");
}

}  // namespace
}  // namespace krt
