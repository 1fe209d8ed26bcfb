#pragma once
// Ce que le bureau donne à toutes ses fenêtres : les textes de Qt en français et
// l'icône dessinée pour lui.
#include <QIcon>

class QCoreApplication;

namespace krt {

// Charge la traduction française des textes de Qt (boutons, dialogue de fichiers, menu
// système des fenêtres filles). Sans elle, le programme démarre en anglais : false.
bool InstallerTraductions(QCoreApplication& application);

// L'icône du bureau (data/krt-arbitre.svg livré en ressource Qt).
QIcon IconeBureau();

}  // namespace krt
