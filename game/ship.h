// The ship: motion and limits, the exhaust and the title fountain, the
// collision test, the aim line and its image in the view.
#pragma once

// Turn, thrust, gravity, move, limits; scrolls the cave when the ship climbs
// above view row 40. Play only, while the ship flies.
void ShipStep();
// Pins the title ship at column 7, row 60, angle 0.
void PlaceTitleShip();
// Blows up to five grains from the exhaust points around the ship.
void EmitExhaust();
// Blows four grains right and up from just above the title ship.
void EmitTitleFountain();
// Sets crashCode when the cell under the ship's centre is solid.
void TestShipCollision();
// Dots the view in the exhaust direction, up to nine dots, cut off at view row 80.
void DrawAimLine();
// Draws the ship into the view: a black 3 x 3 square with a white centre.
void DrawShip();
