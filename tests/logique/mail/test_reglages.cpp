/*
 * Checks that ChangeEudo and EcritReglagesMail reject a value containing LF or CR with EFormat and
 * leave krt.ini byte for byte unchanged. It then checks that a valid write replaces [SUJET] in
 * place and adds [REPONSE] and [MAIL DE] before [FIN], each section followed by a blank line.
 * Finally, LitReglagesMail must read back all four settings.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

#include "mail/reglages.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;
namespace fs = std::filesystem;

namespace {

TEST(ReglagesMail, UneValeurSurPlusieursLignesNeTouchePasKrtIni) {
    char modele[] = "/tmp/krt-reglages-XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    TParametres p;
    p.RepIni = std::string(modele) + "/";
    const std::string ini = "[EUDORA]\r\n/usr/bin/x\r\n[SUJET]\r\nKRT - CR\r\n[FIN]\r\n";
    EcrireOctetsFichier(CheminIni(p), ini);
    // The "\n" would put a new section header line into the file.
    EXPECT_THROW(ChangeEudo(p, "/a\n[FATIGUE]"), EFormat);
    // A lone CR is rejected as well.
    EXPECT_THROW(EcritReglagesMail(p, "sujet\r", "r@x", "d@x"), EFormat);
    EXPECT_EQ(LireFichier(CheminIni(p)), ini);
    EcritReglagesMail(p, "Ordres", "r@x", "d@x");
    EXPECT_EQ(LireFichier(CheminIni(p)),
              "[EUDORA]\r\n/usr/bin/x\r\n[SUJET]\r\nOrdres\r\n[REPONSE]\r\nr@x\r\n\r\n[MAIL "
              "DE]\r\nd@x\r\n\r\n[FIN]\r\n");
    const TReglagesMail r = LitReglagesMail(p);
    EXPECT_EQ(r.Eudora, "/usr/bin/x");
    EXPECT_EQ(r.Sujet, "Ordres");
    EXPECT_EQ(r.De, "d@x");
    EXPECT_EQ(r.Reponse, "r@x");
    fs::remove_all(modele);
}

}  // namespace
