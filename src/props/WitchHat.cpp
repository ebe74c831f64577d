/*
 * Supplies the given panel's m_WitchHatUI as this pickup's offer object.
 */
#include "props/WitchHat.h"

#include "ui/Panel_Game.h"

engine::GameObject* WitchHat::Offer(Panel_Game& panel) const { return panel.m_WitchHatUI; }
