# The Crowd benchmark of tools/bench/crowd_bench.cpp, built in Godot 3 to compare the crowd's cost with it: that many
# objects, each moved by a script of its own at 4 units a second and carrying a solid sphere of 0.4, wander a 100 by
# 100 field among 200 trigger spheres (Areas) of 1.5 that count their enters. It runs one physics step a frame and
# prints the frames that it timed and the microseconds a frame. After the arguments' "--", the size of the crowd and
# the frames to time, 400 and 600 unless given:
#
#   taskset -c 13 godot3-server --path tools/bench/crowd_compare -s crowd.gd --fixed-fps 60 -- 4000 60
extends SceneTree

const HALF_FIELD = 50.0
const SPEED = 4.0
const TRIGGERS = 200
const WARM_UP = 60


class Wanderer:
	extends KinematicBody
	var velocity = Vector3.ZERO

	func _physics_process(delta):
		var position = translation + velocity * delta
		if abs(position.x) > HALF_FIELD:
			velocity.x = -sign(position.x) * abs(velocity.x)
		if abs(position.z) > HALF_FIELD:
			velocity.z = -sign(position.z) * abs(velocity.z)
		translation = position


class Doorbell:
	extends Area
	var rings = 0

	func _ready():
		connect("body_entered", self, "ring")

	func ring(_body):
		rings += 1


var _frames = 0
var _timed = 600
var _started = 0
var _triggers = []


func _sphere(radius):
	var shape = CollisionShape.new()
	shape.shape = SphereShape.new()
	shape.shape.radius = radius
	return shape


func _anywhere():
	return Vector3(rand_range(-HALF_FIELD, HALF_FIELD), 0, rand_range(-HALF_FIELD, HALF_FIELD))


func _initialize():
	var numbers = []
	for arg in OS.get_cmdline_args():
		if arg.is_valid_integer():
			numbers.append(int(arg))
	var count = numbers[0] if numbers.size() > 0 else 400
	if numbers.size() > 1:
		_timed = numbers[1]
	seed(1)
	var field = Spatial.new()
	root.add_child(field)
	for i in TRIGGERS:
		var trigger = Doorbell.new()
		trigger.translation = _anywhere()
		trigger.add_child(_sphere(1.5))
		field.add_child(trigger)
		_triggers.append(trigger)
	for i in count:
		var wanderer = Wanderer.new()
		wanderer.translation = _anywhere()
		wanderer.velocity = Vector3.FORWARD.rotated(Vector3.UP, rand_range(0, TAU)) * SPEED
		wanderer.add_child(_sphere(0.4))
		field.add_child(wanderer)
	print("crowd of ", count)


func _idle(_delta):
	_frames += 1
	if _frames == WARM_UP:
		_started = OS.get_ticks_usec()
		for trigger in _triggers:
			trigger.rings = 0
	elif _frames == WARM_UP + _timed:
		var rings = 0
		for trigger in _triggers:
			rings += trigger.rings
		var each = float(OS.get_ticks_usec() - _started) / _timed
		print("frames ", _timed, ", ", each, " us a frame, ", float(rings) / _timed, " enters a frame")
		quit()
	return false
