#pragma once
// The armature and pixel-sprite renderer pools of the catalogue's units:
// one pool per render name whose template exists (battle/units/
// RendererTemplates.h), for names the scene has no pool for yet. Runs once
// per scene controller; the effect objects' pools come first.
class SceneController;

void AddUnitRendererPools(SceneController& sc);
