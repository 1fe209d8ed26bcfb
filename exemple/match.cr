Compte rendu - Journée 11 - D1

Les Canaris 2 - 1 Olympique Vétéran

  12e  Blanc (Les Canaris)
  38e  Robin (Olympique Vétéran)
  77e  Martin (Les Canaris) sur penalty

Spectateurs : 18 400 - Stade de la Beaujoire
Homme du match : Durand
