// La lecture des fichiers : décodée pour tous les lecteurs, et refusée pour ce qui n'est pas
// un fichier ordinaire de taille raisonnable (un tube bloquerait, /dev/zero ne finirait pas).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "logique/codages_essai.h"
#include "logique/panne_fichiers.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;
using namespace krt::essai;

namespace {

// Un lecteur qui bloque tue le test au bout de dix secondes au lieu de le figer.
class TMinuterie {
public:
    TMinuterie() { ::alarm(10); }
    ~TMinuterie() { ::alarm(0); }
};

std::string MessageDeLecture(const std::string& chemin) {
    TMinuterie minuterie;
    try {
        LireLignesFichier(chemin);
    } catch (const EEntreeSortie& e) {
        return Cp1252VersUtf8(e.what());
    }
    return "lu sans erreur";
}

TEST(Lecture, CeQuiNEstPasUnFichierOrdinaireEstRefuse) {
    TDossierTemporaire d;
    const std::string tube = d.Chemin("ordres.ord");
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(tube.c_str(), d.Chemin("lien.ord").c_str()), 0);
    const std::string refus = "Ce n'est pas un fichier ordinaire, il n'est pas lu : ";
    EXPECT_EQ(MessageDeLecture(tube), refus + tube);
    EXPECT_EQ(MessageDeLecture(d.Chemin("lien.ord")), refus + d.Chemin("lien.ord"));
    EXPECT_EQ(MessageDeLecture("/dev/zero"), refus + "/dev/zero");
    EXPECT_EQ(MessageDeLecture(d.Dossier()), refus + d.Dossier());
    // La détection du codage avant une réécriture lit de même.
    EXPECT_THROW(CodageFichier(tube), EEntreeSortie);
}

TEST(Lecture, FichierTropGrosRefuse) {
    TDossierTemporaire d;
    const std::string chemin = d.Chemin("equipe.bsn");
    d.Ecrire("equipe.bsn", "");
    // Fichier creux : la taille sans écrire les octets.
    ASSERT_EQ(::truncate(chemin.c_str(), static_cast<off_t>(kTailleMaxLecture)), 0);
    EXPECT_EQ(LireFichier(chemin).size(), kTailleMaxLecture);
    ASSERT_EQ(::truncate(chemin.c_str(), static_cast<off_t>(kTailleMaxLecture) + 1), 0);
    EXPECT_EQ(MessageDeLecture(chemin), "Fichier de plus de 4 Mo, il n'est pas lu : " + chemin);
}

// Le décodage se fait à la lecture : chaque lecteur reçoit les mêmes octets Windows-1252,
// et l'erreur d'un caractère hors Windows-1252 nomme le chemin tel qu'il a été donné.
TEST(Lecture, DecodeeQuelQueSoitLeCodage) {
    TDossierTemporaire d;
    const std::string texte =
        "[GENERAL]\r\nNom_Equipe=Racing C\xF4te Sud\nJourn\xE9"
        "e=12\r\n";
    for (const TCodage c : kTousCodages) {
        SCOPED_TRACE(NomCodage(c));
        d.Ecrire("f.ord", Recoder(texte, c));
        const TTexteDecode lu = LireTexteFichier(d.Chemin("f.ord"));
        EXPECT_EQ(lu.Octets, texte);
        EXPECT_EQ(lu.Codage, c);
        EXPECT_EQ(CodageFichier(d.Chemin("f.ord")), c);
        EXPECT_EQ(LireLignesFichier(d.Chemin("f.ord")), (TLignes{"[GENERAL]", "Nom_Equipe=Racing C\xF4te Sud",
                                                                 "Journ\xE9"
                                                                 "e=12"}));
    }
    EXPECT_EQ(CodageFichier(d.Chemin("absent.ini")), TCodage::Windows1252);
    d.Ecrire("f.ord", "Nom=\xC3\xA9\r\nNom=\xE2\x82\xAC\r\nNom=\xC4\x80\r\n");
    try {
        LireFichier(d.Chemin("f.ord"));
        FAIL() << "pas d'erreur";
    } catch (const EFormat& e) {
        EXPECT_EQ(Cp1252VersUtf8(e.what()),
                  "Caractère U+0100 sans équivalent en Windows-1252 à la ligne 3 du fichier " + d.Chemin("f.ord"));
    }
}

// Une réécriture rend les lignes dans le codage demandé ; Windows-1252 reste ligne à ligne.
TEST(Lecture, EcritureDansLeCodageDuFichier) {
    TDossierTemporaire d;
    const TLignes lignes = {"[SUJET]", "R\xE9sultats", ""};
    for (const TCodage c : kTousCodages) {
        SCOPED_TRACE(NomCodage(c));
        EcrireLignesFichierCodees(d.Chemin("krt.ini"), lignes, c);
        EXPECT_EQ(d.Lire("krt.ini"), Recoder("[SUJET]\r\nR\xE9sultats\r\n\r\n", c));
        EXPECT_EQ(d.Contenu(), std::vector<std::string>{"krt.ini"});
    }
}

}  // namespace
