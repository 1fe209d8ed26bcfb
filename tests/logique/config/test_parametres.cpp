/*
 * Checks how DonneNom builds an order-file name from the team, championship, day type and day
 * number plus ".ord", and that the RepIni folder stays out of it. For example, team "7" with D1, J
 * and 12 gives "7D1J12.ord".
 */
#include <gtest/gtest.h>

#include "config/parametres.h"

using namespace krt;

TEST(DonneNom, NumeroChampionnatTypeEtJourneeSansDossier) {
    struct Cas {
        const char* champ;
        const char* type;
        const char* num;
        const char* equipe;
        const char* attendu;
    };
    const Cas cas[] = {
        {"D1", "J", "12", "7", "7D1J12.ord"},
        {"", "C", "", "7", "7C.ord"},          // réglages vides : numéro + type seulement
        {"D2", "C", "3", "12", "12D2C3.ord"},  // pas de "0" ajouté ici
    };
    for (const auto& c : cas) {
        TParametres p;
        p.Championnat = c.champ;
        p.TypeJournee = c.type;
        p.NumJournee = c.num;
        p.RepIni = "/ailleurs/";
        EXPECT_EQ(DonneNom(p, c.equipe), c.attendu);
    }
}
