/*
 * Tests reading and writing whole files, where lines are split on CRLF or LF and written back with
 * CRLF. Writes go through an atomic replacement that the fault-injecting TAccesEnPanne breaks step
 * by step. TRemplaceAcces swaps the file access returned by Acces() for the duration of a scope.
 * Each test uses its own TDossierTemporaire.
 */
#include <gtest/gtest.h>

#include "logique/panne_fichiers.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;
using namespace krt::essai;

namespace {

// A missing file and a file under a missing directory both raise EFichierIntrouvable;
// FichierLisible only reports true for a readable regular file.
TEST(Fichiers, FichierAbsentDonneFichierIntrouvable) {
    TDossierTemporaire d;
    try {
        LireFichier(d.Chemin("absent.ini"));
        FAIL() << "pas d'erreur";
    } catch (const EFichierIntrouvable& e) {
        EXPECT_STREQ(e.what(), "Fichier introuvable");
    }
    EXPECT_THROW(LireLignesFichier(d.Chemin("sans/dossier.ini")), EFichierIntrouvable);
    EXPECT_FALSE(FichierLisible(d.Chemin("absent.ini")));
    EXPECT_FALSE(FichierLisible(d.Dossier()));  // un dossier ne se lit pas comme un fichier
}

TEST(Fichiers, LectureEtEcritureOctetPourOctet) {
    TDossierTemporaire d;
    // Mixed CRLF and LF endings in one file read as the same lines, and bytes above 0x7F pass
    // through unchanged.
    d.Ecrire("a.txt", "un\r\ndeux\ntrois \xE9\r\n");
    EXPECT_TRUE(FichierLisible(d.Chemin("a.txt")));
    EXPECT_EQ(LireLignesFichier(d.Chemin("a.txt")), (TLignes{"un", "deux", "trois \xE9"}));

    EcrireLignesFichier(d.Chemin("b.txt"), {"x", "", "\xE9t\xE9"});
    // Every written line, the last included, ends with CRLF; an empty list gives an empty file,
    // and no draft file is left beside the target.
    EXPECT_EQ(d.Lire("b.txt"), "x\r\n\r\n\xE9t\xE9\r\n");
    EcrireLignesFichier(d.Chemin("b.txt"), {});
    EXPECT_EQ(d.Lire("b.txt"), "");
    EXPECT_EQ(d.Contenu(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(Fichiers, NomAccentueEnWindows1252) {
    TDossierTemporaire d;
    // The name is given in Windows-1252 and must reach the file system as UTF-8, so Existe looks
    // it up under the UTF-8 spelling.
    const std::string nom = Ansi("journée.txt");
    EcrireLignesFichier(d.Chemin(nom), {"ok"});
    EXPECT_TRUE(d.Existe("journée.txt"));  // nom rendu en UTF-8 pour le système
    EXPECT_EQ(LireLignesFichier(d.Chemin(nom)), TLignes{"ok"});
}

TEST(Fichiers, DossierDe) {
    // DossierDe keeps everything up to and including the last '/', gives an empty string without
    // one, and returns a path ending in '/' whole.
    EXPECT_EQ(DossierDe("/tmp/krt/krt.ini"), "/tmp/krt/");
    EXPECT_EQ(DossierDe("krt.ini"), "");
    EXPECT_EQ(DossierDe("/krt.ini"), "/");
    EXPECT_EQ(DossierDe("a/"), "a/");
}

// Chaque étape de l'écriture atomique qui échoue : la cible reste l'ancienne (ou
// absente), le brouillon disparaît, le message nomme le fichier.
TEST(Fichiers, EcritureAtomiqueQuelleQueSoitLaPanne) {
    struct Cas {
        TEtape panne;
        int ecrituresReussies;
    };
    // One failure per step; Ecrire with 2 successful writes makes the failure land partway through
    // the content, after the draft already holds some bytes.
    const Cas cas[] = {{TEtape::Creer, 0}, {TEtape::Ecrire, 0}, {TEtape::Ecrire, 2},
                       {TEtape::Vider, 0}, {TEtape::Fermer, 0}, {TEtape::Renommer, 0}};
    // Each failure is tried both when a target already exists and when it does not.
    for (const bool cibleExistante : {true, false}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(testing::Message()
                         << "étape " << static_cast<int>(c.panne) << " après " << c.ecrituresReussies
                         << " écritures, cible " << (cibleExistante ? "existante" : "absente"));
            TDossierTemporaire d;
            const std::string ancien = "ancien\r\ncontenu\r\n";
            if (cibleExistante) d.Ecrire("krt.ini", ancien);
            // Failure step and number of writes allowed before it; Crees records every draft path
            // that was created.
            TAccesEnPanne acces(c.panne, c.ecrituresReussies);
            {
                // Within this scope EcrireLignesFichier uses the failing access instead of the
                // disk.
                TRemplaceAcces remplace(acces);
                try {
                    EcrireLignesFichier(d.Chemin("krt.ini"), {"un", "deux", "trois", "quatre"});
                    ADD_FAILURE() << "pas d'erreur";
                } catch (const EEntreeSortie& e) {
                    // The message prefix is converted with Ansi because messages are Windows-1252,
                    // and the path follows it unchanged.
                    EXPECT_EQ(e.what(), Ansi("Impossible d'écrire le fichier ") + d.Chemin("krt.ini"));
                }
            }
            // Un seul brouillon, dans le dossier de la cible, effacé.
            EXPECT_LE(acces.Crees.size(), 1u);
            for (const auto& brouillon : acces.Crees) {
                EXPECT_EQ(DossierDe(brouillon), d.Dossier());
                EXPECT_EQ(NatureDe(brouillon), TNature::Absent);
            }
            if (cibleExistante) {
                EXPECT_EQ(d.Lire("krt.ini"), ancien);
                EXPECT_EQ(d.Contenu(), std::vector<std::string>{"krt.ini"});
            } else {
                EXPECT_TRUE(d.Contenu().empty());
            }
        }
    }
}

TEST(Fichiers, EcritureDansUnDossierAbsent) {
    TDossierTemporaire d;
    // Writing into a missing directory fails with EEntreeSortie and creates nothing in the parent
    // folder.
    EXPECT_THROW(EcrireLignesFichier(d.Chemin("absent/krt.ini"), {"x"}), EEntreeSortie);
    EXPECT_TRUE(d.Contenu().empty());
}

TEST(Fichiers, BrouillonAuNomUniqueAcoteDeLaCible) {
    TDossierTemporaire d;
    // TEtape::Aucune lets every step succeed while still recording the drafts.
    TAccesEnPanne acces(TEtape::Aucune);
    {
        TRemplaceAcces remplace(acces);
        EcrireOctetsFichier(d.Chemin("f.msg"), "brut\n");
        EcrireOctetsFichier(d.Chemin("f.msg"), "brut\n");
    }
    ASSERT_EQ(acces.Crees.size(), 2u);
    // Two writes to the same target must get two different draft names, both in the target's
    // folder.
    EXPECT_NE(acces.Crees[0], acces.Crees[1]);
    for (const auto& brouillon : acces.Crees) EXPECT_EQ(DossierDe(brouillon), d.Dossier());
    EXPECT_EQ(d.Lire("f.msg"), "brut\n");
    EXPECT_EQ(d.Contenu(), std::vector<std::string>{"f.msg"});
}

TEST(Fichiers, RemplaceAccesRendLAccesPrecedent) {
    TAccesEnPanne acces(TEtape::Lire);
    {
        TRemplaceAcces remplace(acces);
        EXPECT_EQ(&Acces(), &acces);
    }
    // Leaving the scope restores the access that was active before, here the disk access.
    EXPECT_EQ(&Acces(), &AccesDisque());
}

}  // namespace

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Le remplacement atomique garde les droits du fichier et ne casse pas un lien symbolique.
TEST(Fichiers, RemplacementGardeDroitsEtLien) {
    TDossierTemporaire d;
    d.Ecrire("reel.ini", "ancien\r\n");
    const std::string reel = d.Chemin("reel.ini");
    const std::string lien = d.Chemin("krt.ini");
    // Mode 0640 and a symbolic link pointing at the real file; after the write through the link,
    // the link is still a link, the real file holds the new line and its mode is unchanged.
    ASSERT_EQ(::chmod(reel.c_str(), 0640), 0);
    ASSERT_EQ(::symlink(reel.c_str(), lien.c_str()), 0);

    EcrireLignesFichier(lien, {"nouveau"});

    struct stat etat {};
    ASSERT_EQ(::lstat(lien.c_str(), &etat), 0);
    EXPECT_TRUE(S_ISLNK(etat.st_mode));
    EXPECT_EQ(d.Lire("reel.ini"), "nouveau\r\n");
    ASSERT_EQ(::stat(reel.c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0640u);
}

}  // namespace
