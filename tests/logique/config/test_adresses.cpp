// La liste d'adresses de krt.ini : lignes entre "[MAIL]" et "[FIN MAIL]".
#include <gtest/gtest.h>

#include "config/adresses.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"

namespace krt {
namespace {

// The sample puts lines before "[MAIL]" and after "[FIN MAIL]" so that only the lines between the
// two headers may come out. The blank line gives no entry. Fields after the address are dropped. A
// line with only two fields gives an empty address.
TEST(ListeAdresses, LignesEntreLesDeuxEntetesSeulement) {
    const TLignes ini = {"[CHAMP]",
                         "D1",
                         "[FIN]",
                         "01,\"Hors liste\",x@y,",
                         "[MAIL]",
                         "00,\"Arbitre\",arbitre@x.org,",
                         "07,\"Les Canaris\",canaris@x.org,reste,ignoré,",
                         "",  // ligne vide : pas une adresse
                         "12,\"Olympique V\xe9t\xe9rans\",v@x.org,",
                         "21,Sans guillemets,r@x.org",  // dernier champ sans ","
                         "3,\"Court\"",                 // adresse absente
                         "[FIN MAIL]",
                         "22,\"Après\",a@x,",
                         "[ORDRES]",
                         "ATTACHE"};
    const TListeAdresses attendu = {{"00", "Arbitre", "arbitre@x.org"},
                                    {"07", "Les Canaris", "canaris@x.org"},
                                    {"12", "Olympique V\xe9t\xe9rans", "v@x.org"},
                                    {"21", "Sans guillemets", "r@x.org"},
                                    {"3", "Court", ""}};
    EXPECT_EQ(ListeAdressesDe(ini), attendu);
    // EquipesDe is expected to drop the first entry, here the "00" referee line, and keep the
    // other four in their order.
    EXPECT_EQ(EquipesDe(ListeAdressesDe(ini)), TListeAdresses(attendu.begin() + 1, attendu.end()));
}

TEST(ListeAdresses, ListeVideEtListeIllisible) {
    EXPECT_TRUE(ListeAdressesDe({"[MAIL]", "[FIN MAIL]"}).empty());
    struct Cas {
        const char* nom;
        TLignes lignes;
    };
    // Each case must throw EFormat. A header followed by a space does not count as the header, and
    // a list whose end header is missing is refused as a whole.
    const Cas cas[] = {
        {"sans [MAIL]", {"[CHAMP]", "D1", "[FIN MAIL]"}},
        {"en-tête suivi d'un blanc", {"[MAIL] ", "01,\"A\",a@x,", "[FIN MAIL]"}},
        // Sans sa fin, la liste avalerait la table de fatigue comme une équipe 10.
        {"sans [FIN MAIL]", {"[MAIL]", "01,\"A\",a@x,", "[FATIGUE]", "10,9,8,7,6,5,4,"}},
        {"fin suivie d'un blanc", {"[MAIL]", "01,\"A\",a@x,", "[FIN MAIL] "}},
    };
    // The case name is streamed into the failure message so a failing case can be told apart from
    // the others.
    for (const auto& c : cas) EXPECT_THROW(ListeAdressesDe(c.lignes), EFormat) << c.nom;
}

}  // namespace
}  // namespace krt
