// The minimal 3D body: a continuous force over one step, gravity, moves and the kinematic flag.
#include "PhysicsFixture.h"
#include "platform/physics/PhysicsBody3D.h"

namespace physics_test {
namespace {

class PhysicsBody3DTest : public PhysicsTest {
 protected:
  // The mass of 2 makes a missing division by mass show in the expected velocities.
  PhysicsBody3D* Make(bool gravity) {
    SceneObject* o = world().CreateObject("Rocket");
    auto* body = o->Add<PhysicsBody3D>();
    body->useGravity = gravity;
    body->mass = 2;
    return body;  // it steps from the next frame on
  }
};

TEST_F(PhysicsBody3DTest, ForceActsOverTheNextStepOnly) {
  PhysicsBody3D* body = Make(false);
  body->AddForce({10, 0, 4});
  Step();
  // Force over mass times the step: 10 / 2 * 0.02 = 0.1 along x, and 0.04 along z.
  EXPECT_NEAR(body->Velocity().x, 10.0f / 2 * kStep, 1e-6f);
  EXPECT_NEAR(body->Velocity().z, 4.0f / 2 * kStep, 1e-6f);
  Steps(9);
  EXPECT_NEAR(body->Velocity().x, 0.1f, 1e-6f);
  // All ten steps count at 0.1, giving 0.02, so the first step already moves the body with its new
  // velocity.
  EXPECT_NEAR(body->Position().x, 0.1f * kStep * 10, 1e-5f);
}

TEST_F(PhysicsBody3DTest, GravityPullsInTheWorldsDirection) {
  PhysicsBody3D* body = Make(true);
  Steps(50);
  // Fifty steps make one second, so the speed equals the gravity value itself.
  EXPECT_NEAR(body->Velocity().y, Physics::Gravity().y, 1e-3f);
  EXPECT_LT(body->Position().y, -4.0f);
}

TEST_F(PhysicsBody3DTest, KinematicBodyMovesOnlyByMovePosition) {
  PhysicsBody3D* body = Make(true);
  body->SetKinematic(true);
  body->SetVelocity({1, 0, 0});
  // Neither velocity nor force may move it while kinematic.
  body->AddForce({100, 0, 0});
  Steps(10);
  EXPECT_EQ(body->Position(), Vec3(0, 0, 0));
  body->MovePosition({1, 2, 3});
  // The move waits for the step.
  EXPECT_EQ(body->Position(), Vec3(0, 0, 0));
  Step();
  EXPECT_EQ(body->Position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace physics_test
