#pragma once
// Le gestionnaire d'erreurs par défaut : chaque commande et chaque gestionnaire de
// fenêtre passe par lui ; une erreur de la logique finit la commande et son message
// s'affiche. Ce qui est déjà fait reste fait.
#include <functional>

class QWidget;

namespace krt {

class IDialogues;

// Renvoie false si une erreur a été montrée.
bool Proteger(IDialogues& dialogues, QWidget* parent, const std::function<void()>& action);

}  // namespace krt
