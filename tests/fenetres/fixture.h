#pragma once
// Base des tests de fenêtres : un dossier temporaire devenu dossier courant, les
// fichiers de test copiés dedans, la vraie fenêtre principale avec les faux
// dialogues, des commandes déclenchées par leur nom d'objet.
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

#include "app/menuprincipal.h"
#include "fenetres/faux.h"
#include "ui/contexte.h"

namespace krt {

class TFixtureFenetres : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copie tests/donnees/<source> dans le dossier temporaire (sous `nom` si donné) ; rend le chemin.
    QString Copier(const QString& source, const QString& nom = {});
    // Écrit des octets dans le dossier temporaire ; rend le chemin.
    QString Ecrire(const QString& nom, const std::string& octets);
    std::string Lire(const QString& chemin) const;
    // Copie le championnat d'exemple et pointe son [REP] sur le dossier temporaire.
    void CopierExemple();
    // Le dossier temporaire du système (où vont les fichiers message) devient "tmp" du
    // dossier du test, jusqu'à la fin du test.
    void DossierTemporairePropre();
    // Copie le championnat d'essai de tous les états (tests/donnees/journee) et pointe son
    // [REP] sur le dossier temporaire ; 09D1J12.ord plus récent que 9D1J12.ord.
    void CopierChampionnatJournee();
    // Remplace un texte de krt.ini (il doit s'y trouver).
    void RemplacerDansIni(const std::string& avant, const std::string& apres);
    // Date de modification d'un fichier du dossier temporaire, en secondes depuis 1970.
    void Dater(const QString& nom, long secondes);
    // Construit la fenêtre principale (krt.ini lu dans le dossier courant).
    void Demarrer();
    // Déclenche la commande ou le bouton de ce nom d'objet.
    void Declencher(const char* nom);
    QAction* Action(const char* nom) const;
    QList<QMdiSubWindow*> Fenetres() const;
    // Le contenu de la dernière fenêtre fille ouverte, du type demandé.
    template <class T>
    T* DerniereFenetre() const {
        const auto liste = Fenetres();
        return liste.isEmpty() ? nullptr : qobject_cast<T*>(liste.last()->widget());
    }
    QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }
    // Le titre montré d'une fenêtre fille : son "[*]" devient "*" quand elle est modifiée.
    static QString Titre(const QMdiSubWindow* sous) { return TitreMontre(sous->widget()); }
    // La largeur d'une colonne : celle d'origine, sauf si l'en-tête ou une case n'y tient
    // pas ; alors juste ce qu'il faut.
    static int LargeurLisible(const QTableWidget* table, int colonne, int origine) {
        const QAbstractItemView* vue = table;
        return qMax(origine,
                    qMax(vue->sizeHintForColumn(colonne), table->horizontalHeader()->sectionSizeHint(colonne)));
    }

    TFauxDialogues dialogues_;
    TFauxServices services_;
    std::unique_ptr<TMenuPrincipal> principale_;
    QTemporaryDir dossier_;

private:
    QString ancienDossier_;
    std::optional<QByteArray> ancienTmp_;
};

}  // namespace krt
