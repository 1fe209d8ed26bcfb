// Règles du relevé sur des messages déjà lus (valeurs simples, sans GMime) : qui peut
// envoyer, le plus récent l'emporte, les blocs écartés, l'origine notée, les liens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "logique/verify/outils_verif.h"
#include "orders/historique.h"
#include "orders/releve.h"
#include "texte/cp1252.h"
#include "texte/fichiers.h"

namespace krt {
namespace {

using test_verif::TDossierTemp;

// Each test gets its own temporary folder as RepIni, so the .ord files and the history written by
// TReleve stay inside it.
class Releve : public ::testing::Test {
protected:
    void SetUp() override {
        // TZ is forced to UTC before any date is formatted, so k12decembre9h always reads "12/12
        // 09:00". With D1, J and round 12, a block for team 7 lands in 07D1J12.ord.
        setenv("TZ", "UTC", 1);
        tzset();
        p_.Championnat = "D1";
        p_.TypeJournee = "J";
        p_.NumJournee = "12";
        p_.RepIni = dossier_.Chemin() + "/";
    }
    void TearDown() override {
        // Removes TZ and reloads it, so later tests in the process stop seeing UTC.
        unsetenv("TZ");
        tzset();
    }
    TReleve Nouveau() const {
        // Each team is given as number, name and sender address. Team 12's address does not match
        // its name.
        return TReleve(p_, {{"00", "Arbitre", "arbitre@exemple.org"},
                            {"07", "Les Canaris", "canaris@exemple.org"},
                            {"12", "Olympique", "veterans@exemple.org"}});
    }
    static mime::TMessage Message(const std::string& de, std::int64_t date, const std::string& texte) {
        mime::TMessage m;
        m.Expediteur = de;
        m.Date = date;
        m.Textes.push_back(texte);
        return m;
    }
    std::string Fichier(const std::string& nom) const { return dossier_.Chemin(nom); }

    TDossierTemp dossier_;
    TParametres p_;
    static constexpr std::int64_t k12decembre9h = 1797066000;  // 2026-12-12 09:00 UTC
};

// Two messages from the same sender, with the same date, target the same team, and mailbox order
// breaks the tie. The first becomes Ignore with the date of the one that replaced it, and only the
// second is written.
TEST_F(Releve, ADateEgaleLeDernierDansLaBoiteLEmporte) {
    TReleve r = Nouveau();
    r.Ajouter(Message("canaris@exemple.org", k12decembre9h, "@Begin nr 7\nTerrain=Domicile\n@End\n"));
    r.Ajouter(Message("canaris@exemple.org", k12decembre9h, "@Begin nr 7\nTerrain=Exterieur\n@End\n"));
    const auto lignes = r.Terminer(false, false);
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0].Issue, TIssueReleve::Ignore);
    EXPECT_EQ(lignes[0].Detail, Ansi("remplacé par le message du 12/12 09:00"));
    EXPECT_EQ(lignes[1].Issue, TIssueReleve::Ecrit);
    // The @Begin and @End lines are dropped, and the LF line ending becomes CRLF in the file.
    EXPECT_EQ(LireFichier(Fichier("07D1J12.ord")), "Terrain=Exterieur\r\n");
    // L'origine notée est celle que montre le tableau.
    const TOrigine o = THistoriqueOrdres(dossier_.Chemin() + "/").OrigineActuelle("07D1J12.ord");
    EXPECT_EQ(o.Genre, TGenreOrigine::Boite);
    EXPECT_EQ(o.Detail, "courrier de canaris@exemple.org le 12/12 09:00");
}

TEST_F(Releve, BlocsEcartesEtBlocsAdmis) {
    struct {
        const char* quoi;
        std::string de;
        std::string texte;
        TIssueReleve issue;
        const char* detail;        // UTF-8
        bool dejaPresent = false;  // 07D1J12.ord tient déjà "Journée=012"
    } const cas[] = {
        {"arbitre pour une équipe, casse différente", "Arbitre@EXEMPLE.org", "@Begin nr 12\nA=1\n@End\n",
         TIssueReleve::Ecrit, ""},
        {"caractère refusé dans une ligne de commentaire seulement", "canaris@exemple.org",
         "@Begin nr 7\n# \xE2\x98\xBA\nA=1\n@End\n", TIssueReleve::Ecrit, ""},
        {"journée écrite 012", "canaris@exemple.org",
         "@Begin nr 07\nJourn\xC3\xA9"
         "e=012\n@End\n",
         TIssueReleve::Inchange, "", true},
        {"numéro qui sortirait du dossier", "canaris@exemple.org", "@Begin nr ../x\nA=1\n@End\n",
         TIssueReleve::Ignore, "le numéro d'équipe \"../x\" ne peut pas servir de nom de fichier"},
        {"équipe absente de la liste", "canaris@exemple.org", "@Begin nr 33\nA=1\n@End\n", TIssueReleve::Ignore,
         "expéditeur canaris@exemple.org n'est pas l'adresse de l'équipe 33"},
        {"sans expéditeur", "", "@Begin nr 7\nA=1\n@End\n", TIssueReleve::Ignore,
         "expéditeur  n'est pas l'adresse de l'équipe 07"},
    };
    for (const auto& c : cas) {
        // Each case starts from a fresh TReleve and removes both files a case can write, so an
        // Ecrit in one case cannot turn the next into Inchange.
        TReleve r = Nouveau();
        std::filesystem::remove(Fichier("07D1J12.ord"));
        std::filesystem::remove(Fichier("12D1J12.ord"));
        // The file holds CP1252 bytes from Ansi while the mailed block is UTF-8. The expected
        // Inchange shows the comparison is made after conversion, and that "nr 07" names the same
        // file as "nr 7".
        if (c.dejaPresent) EcrireOctetsFichier(Fichier("07D1J12.ord"), Ansi("Journée=012\r\n"));
        r.Ajouter(Message(c.de, k12decembre9h, c.texte));
        const auto lignes = r.Terminer(false, false);
        ASSERT_EQ(lignes.size(), 1u) << c.quoi;
        EXPECT_EQ(lignes[0].Issue, c.issue) << c.quoi;
        // Details come back in CP1252, so they are converted to UTF-8 before being compared with
        // the table's literals.
        EXPECT_EQ(Cp1252VersUtf8(lignes[0].Detail), c.detail) << c.quoi;
    }
    // The "../x" case must leave nothing behind, neither a file x in the folder nor a .ord one
    // level up.
    EXPECT_FALSE(std::filesystem::exists(dossier_.Chemin() + "/x"));
    EXPECT_FALSE(std::filesystem::exists(dossier_.Chemin() + "/../xD1J12.ord"));
}

TEST_F(Releve, FichierJointSansNumeroEtLienSymbolique) {
    // The order file is a symbolic link: the block aimed at it is refused and the link survives.
    // The attachment without Numero_Equipe= gets its own line after the block's line.
    std::filesystem::create_symlink("/etc/hostname", Fichier("07D1J12.ord"));
    TReleve r = Nouveau();
    mime::TMessage m = Message("canaris@exemple.org", k12decembre9h, "@Begin nr 7\nA=1\n@End\n");
    m.Pieces.push_back({"ordres.ord", "[GENERAL]\r\nA=1\r\n", true});
    r.Ajouter(m);
    const auto lignes = r.Terminer(false, false);
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0].Issue, TIssueReleve::Ignore);
    EXPECT_EQ(lignes[0].Detail, Ansi("le fichier \"07D1J12.ord\" est un lien symbolique, il n'est pas remplacé"));
    EXPECT_TRUE(std::filesystem::is_symlink(Fichier("07D1J12.ord")));
    EXPECT_EQ(lignes[1].Detail, Ansi("fichier joint \"ordres.ord\" sans ligne Numero_Equipe="));
}

// Le décompte sous le résumé : le nombre de blocs, puis chaque issue présente, au pluriel dès deux.
TEST(DecompteReleve, IssuesPresentesSeulement) {
    using I = TIssueReleve;
    const auto lignes = [](std::initializer_list<I> issues) {
        std::vector<TLigneReleve> l;
        for (I i : issues) {
            l.emplace_back();
            l.back().Issue = i;
        }
        return l;
    };
    const struct {
        std::vector<TLigneReleve> lignes;
        const char* attendu;
    } cas[] = {
        {lignes({}), "0 bloc"},
        {lignes({I::Ecrit}), "1 bloc : 1 écrit"},
        {lignes({I::Ignore, I::Ecrit, I::Ignore}), "3 blocs : 1 écrit, 2 ignorés"},
        {lignes({I::Inchange, I::Remplace, I::Remplace, I::Ecrit, I::Ignore}),
         "5 blocs : 1 écrit, 2 remplacés, 1 inchangé, 1 ignoré"},
    };
    // The counts keep a fixed order rather than input order: the last case lists écrit, remplacés,
    // inchangé, ignoré although its lines start with Inchange.
    for (const auto& c : cas) EXPECT_EQ(Cp1252VersUtf8(DecompteReleve(c.lignes)), c.attendu);
}

}  // namespace
}  // namespace krt
