/*
 * Supplies only the offer object; BoostPickup handles the touch and the recovery.
 */
#include "props/CoffinBuff.h"

#include "ui/Panel_Game.h"

engine::GameObject* CoffinBuff::Offer(Panel_Game& panel) const { return panel.m_CoffinBuffUI; }
