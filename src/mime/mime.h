#pragma once
// Le seul endroit du programme qui parle à la bibliothèque MIME (GMime 3) : les messages
// lus dans une boîte aux lettres et ceux construits pour l'envoi direct passent par ce
// dossier, qui n'en rend que des valeurs simples.

namespace krt::mime {

// Initialise GMime une fois pour tout le programme (sans effet aux appels suivants).
void InitialiserMime();

}  // namespace krt::mime
