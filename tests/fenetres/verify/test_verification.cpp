// La commande "Vérification" de bout en bout : dialogues, chargements, boîtes de message.
#include <QStringList>
#include <algorithm>

#include "fenetres/fixture.h"

namespace krt {
namespace {

class Verification : public TFixtureFenetres {
protected:
    // Le championnat d'exemple (krt.ini et sa table de fatigue), plus les fichiers de test.
    void Preparer() {
        CopierExemple();
        equipe_ = Copier("verif/equipe07.bsn");
        Demarrer();
    }
    // La réponse à l'équipe, proposée après les boîtes, est refusée ici.
    QStringList Verifier(const QString& ordres, const QString& equipe, const char* commande = "Vrification1") {
        dialogues_.Ouvertures = {ordres, equipe};
        dialogues_.Confirmations = {false};
        Declencher(commande);
        return dialogues_.Messages;
    }
    QString equipe_;
};

TEST_F(Verification, OrdresCorrectsDialoguesEtRapport) {
    Preparer();
    const QString ordres = Copier("verif/correct.ord");
    EXPECT_EQ(Verifier(ordres, equipe_), QStringList{"Equipe correcte"});
    ASSERT_EQ(dialogues_.AppelsOuvrir.size(), 2u);
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Titre, "Ouvrir Equipe à vérifier");
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Filtre, "Ordres (*.ORD)|*.ord");
    EXPECT_EQ(dialogues_.AppelsOuvrir[1].Titre, "Ouvrir BSN correspondant");
    EXPECT_EQ(dialogues_.AppelsOuvrir[1].Filtre, "Equipe (*.BSN)|*.bsn");
    EXPECT_TRUE(Fenetres().isEmpty());
}

TEST_F(Verification, BoutonEtErreursDansLOrdre) {
    Preparer();
    EXPECT_EQ(Verifier(Copier("verif/erreurs.ord"), equipe_, "verifbtn"),
              QStringList{"Erreurs présentes <Joueur 4 inconnu> <1 AV dans l'équipe> "
                          "<Règle de la balance non respectée>"});
}

TEST_F(Verification, JoueurOrdonneDeuxFoisDeuxBoites) {
    Preparer();
    EXPECT_EQ(Verifier(Copier("verif/doublon.ord"), equipe_),
              (QStringList{"Joueur selectionné plusieurs fois - Fin d'execution",
                           "Erreurs présentes <Joueur 11 déjà sélectionné>"}));
}

TEST_F(Verification, AnnulerNeMontreRien) {
    Preparer();
    dialogues_.Ouvertures = {QString()};
    Declencher("Vrification1");
    EXPECT_EQ(dialogues_.AppelsOuvrir.size(), 1u);
    dialogues_.Ouvertures = {Copier("verif/correct.ord"), QString()};
    Declencher("Vrification1");
    EXPECT_EQ(dialogues_.AppelsOuvrir.size(), 3u);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(Verification, ErreursDeChargementAvantToutRapport) {
    Preparer();
    // Ordres introuvables : la commande s'arrête avant le second dialogue.
    dialogues_.Ouvertures = {Chemin("absent.ord")};
    Declencher("Vrification1");
    EXPECT_EQ(dialogues_.AppelsOuvrir.size(), 1u);
    EXPECT_EQ(dialogues_.Messages, QStringList{"Fichier introuvable\n" + Chemin("absent.ord")});
    dialogues_.Messages.clear();
    // Fichier équipe avec un niveau qui n'est pas un entier.
    std::string equipe = Lire(equipe_);
    const auto position = equipe.find("competence=7,3");
    equipe.replace(position, 14, "competence=7,x");
    const auto ligne =
        std::count(equipe.begin(), equipe.begin() + static_cast<std::ptrdiff_t>(position), '\n') + 1;
    const QString faux = Ecrire("faux.bsn", equipe);
    // Le fichier et la ligne fautive sous le message.
    EXPECT_EQ(Verifier(Copier("verif/correct.ord"), faux),
              QStringList{QString::fromUtf8("'x' n'est pas une valeur entière correcte\n") + faux +
                          QStringLiteral(", ligne %1").arg(ligne)});
}

TEST_F(Verification, FacteurDeFatigueNul) {
    Preparer();
    std::string ini = Lire(Chemin("krt.ini"));
    ini.replace(ini.find("10,9,8,7,"), 9, "10,9,8,0,");  // Durand a 3 ans
    Ecrire("krt.ini", ini);
    EXPECT_EQ(Verifier(Copier("verif/correct.ord"), equipe_), QStringList{"Division par zéro"});
}

TEST_F(Verification, ChampionnatDExemple) {
    CopierExemple();
    Demarrer();
    struct Cas {
        const char* ordres;
        const char* equipe;
        const char* rapport;
    };
    const Cas cas[] = {
        {"7D1J12.ord", "equipe07.bsn", "Equipe correcte"},
        {"21D1J12.ord", "equipe21.bsn", "Equipe correcte"},
        // HJ, jeu dur 12, pas de tireur ; un défenseur en GB, un libero sous HJ, un absent,
        // un inconnu, un seul attaquant, et l'attaque trop faible (7 contre 22 et 28).
        {"12D1J12.ord", "equipe12.bsn",
         "Erreurs présentes <Pts bonus trop élevés> <Absence de tireur de pénalty> <Joueur 1 non GB> "
         "<Présence d'un LB - Tactique HJ> <Joueur 4 indisponible> <Joueur 10 inconnu> <0 GB dans l'équipe> "
         "<1 AV dans l'équipe> <Règle de la balance non respectée>"},
    };
    for (const auto& c : cas) {
        dialogues_.Messages.clear();
        EXPECT_EQ(Verifier(Chemin(c.ordres), Chemin(c.equipe)), QStringList{QString::fromUtf8(c.rapport)})
            << c.ordres;
    }
}

}  // namespace
}  // namespace krt
